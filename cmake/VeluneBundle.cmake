# The plug-in's bundles: one function per format. Each makes the bundle's folder
# in the build tree (a folder per format that holds nothing else, so that it can
# serve as a host's search path while developing), copies into it exactly the
# resources its binaries read, installs it for the user who installs
# (cmake/VeluneInstall.cmake) and adds it to the packages: the Debian package's
# component (cmake/DebianPackage.cmake) or, on Windows, the zip and the
# installer (cmake/WindowsPackages.cmake).

# The editor's resources, read by every binary that carries the editor:
# plug.uidesc, its images, the font and the font's licence, i.e. the files
# directly in resource/. The factory presets below it (resource/presets/) are
# installed apart, where hosts look for presets. Both formats take this one list.
file(GLOB VELUNE_EDITOR_RESOURCES LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resource/*)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackages.cmake)
endif()

# The platform part of the bundles' names and folders: x86_64-linux,
# aarch64-linux, x86_64-win.
if(WIN32)
  set(VELUNE_BUNDLE_PLATFORM ${CMAKE_SYSTEM_PROCESSOR}-win)
else()
  set(VELUNE_BUNDLE_PLATFORM ${CMAKE_SYSTEM_PROCESSOR}-linux)
endif()

# velune_bundle_editor_resources(MODULE-TARGET FOLDER): FOLDER holds exactly the
# editor's resources whenever MODULE-TARGET is built (copied on every build, so
# that it mirrors resource/).
function(velune_bundle_editor_resources target folder)
  add_custom_target(${target}_resources
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${VELUNE_EDITOR_RESOURCES} ${folder}
    COMMENT "Copying the editor's resources for ${target}"
    VERBATIM)
  add_dependencies(${target} ${target}_resources)
endfunction()

# velune_vst3_bundle(MODULE-TARGET NAME): the VST 3 bundle around the module, which
# carries its editor (one binary, by the format's design):
#   <build>/vst3/NAME.vst3/Contents/<arch>-linux/NAME.so   (Windows: <arch>-win/NAME.vst3)
#   <build>/vst3/NAME.vst3/Contents/Resources/            the editor's resources
# Installed by `cmake --install <build> --component bundle` into ~/.vst3/ of the user
# who installs (or VELUNE_VST3_INSTALL_DIR); in the Debian package below lib/vst3, on
# Windows in the installer and the zip. The target's property VELUNE_BUNDLE_DIR names
# the bundle's folder.
function(velune_vst3_bundle target name)
  set(bundle_dir ${CMAKE_BINARY_DIR}/vst3/${name}.vst3)
  set(module_dir Contents/${VELUNE_BUNDLE_PLATFORM})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}/${module_dir}
    VELUNE_BUNDLE_DIR ${bundle_dir})
  velune_bundle_editor_resources(${target} ${bundle_dir}/Contents/Resources)

  velune_install_bundle(bundle VELUNE_VST3_INSTALL_DIR .vst3 ${bundle_dir}
    "Folder the VST 3 bundle is installed into")
  if(WIN32)
    velune_windows_packages(${target} ${name})
    return()
  endif()
  set(package_dir lib/vst3/${name}.vst3)
  install(TARGETS ${target} LIBRARY DESTINATION ${package_dir}/${module_dir}
    COMPONENT package-vst3 EXCLUDE_FROM_ALL)
  install(FILES ${VELUNE_EDITOR_RESOURCES} DESTINATION ${package_dir}/Contents/Resources
    COMPONENT package-vst3 EXCLUDE_FROM_ALL)
  set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-vst3)
endfunction()

# velune_lv2_bundle(NAME PLUGIN TARGET UI TARGET): the LV2 bundle of the plug-in
# module and its UI module:
#   <build>/lv2/NAME.lv2/   the two modules and the Turtle files (the build writes
#                           those into the folder the targets' property
#                           VELUNE_LV2_BUNDLE_DIR names)
#   <build>/lv2/NAME.lv2/Resources/   the editor's resources, for the UI module
# The plug-in module reads no resources. Installed by `cmake --install <build>
# --component lv2` into ~/.lv2/ of the user who installs (or VELUNE_LV2_INSTALL_DIR);
# in the Debian package below lib/lv2.
function(velune_lv2_bundle name)
  cmake_parse_arguments(ARG "" "PLUGIN;UI" "" ${ARGN})
  set(bundle_dir ${CMAKE_BINARY_DIR}/lv2/${name}.lv2)
  set_target_properties(${ARG_PLUGIN} ${ARG_UI} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}
    VELUNE_LV2_BUNDLE_DIR ${bundle_dir})
  velune_bundle_editor_resources(${ARG_UI} ${bundle_dir}/Resources)

  velune_install_bundle(lv2 VELUNE_LV2_INSTALL_DIR .lv2 ${bundle_dir}
    "Folder the LV2 bundle is installed into")
  set(package_dir lib/lv2/${name}.lv2)
  install(TARGETS ${ARG_PLUGIN} ${ARG_UI} LIBRARY DESTINATION ${package_dir}
    COMPONENT package-lv2 EXCLUDE_FROM_ALL)
  install(DIRECTORY ${bundle_dir}/ DESTINATION ${package_dir}
    COMPONENT package-lv2 EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.ttl" PATTERN Resources EXCLUDE)
  install(FILES ${VELUNE_EDITOR_RESOURCES} DESTINATION ${package_dir}/Resources
    COMPONENT package-lv2 EXCLUDE_FROM_ALL)
  set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-lv2)
endfunction()
