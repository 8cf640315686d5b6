# velune_module_exports(TARGET EXPORTS-MAP): a plug-in module exports only the
# symbols the version script names and leaves nothing undefined, except where
# clang's sanitizer runtimes live in the executable that loads the module.
function(velune_module_exports target exports_map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${exports_map})
  if(NOT (VELUNE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports_map})
endfunction()
