# The Windows packages of the VST 3 bundle and the CLAP plug-in, made by every Windows
# build:
#   <build>/Olvana_Velune-<version>-x86_64-win-setup.exe   the installer (NSIS, makensis)
#   <build>/Olvana_Velune-<version>-x86_64-win.zip         the same files to copy by hand:
#       Olvana_Velune.vst3/   the bundle, with the factory presets in its resources
#       CLAP/Olvana_Velune/   the CLAP plug-in's folder: the module and its Resources/
#       Presets/              the factory presets, for the folder hosts look in
#       INSTALL.txt           where they go
# Both hold the modules stripped of their symbols (the build's keep them), the
# resources (VELUNE_BUNDLE_RESOURCES) and factory presets of the source tree, and
# the bundle's generated resources (moduleinfo.json). They are
# staged in <build>/windows-package/ first.
#   cmake --build build/windows --target velune_package     the zip
#   cmake --build build/windows --target velune_installer   the installer

# velune_windows_packages(MODULE-TARGET NAME [GENERATED...]): called by velune_vst3_bundle.
# The CLAP plug-in's recipe (velune_clap_bundle), which runs first, names its module in
# the global property VELUNE_CLAP_PACKAGE_MODULE (target and name).
function(velune_windows_packages target name)
  set(generated ${ARGN})
  set(stage ${CMAKE_BINARY_DIR}/windows-package)
  set(base ${name}-${PROJECT_VERSION}-${VELUNE_BUNDLE_PLATFORM})
  set(bundle ${name}.vst3)
  set(module_dir ${bundle}/Contents/${VELUNE_BUNDLE_PLATFORM})
  set(resource_dir ${bundle}/Contents/Resources)
  get_property(clap_module GLOBAL PROPERTY VELUNE_CLAP_PACKAGE_MODULE)
  if(NOT clap_module)
    message(FATAL_ERROR "the CLAP plug-in's recipe must run before the Windows packages are made")
  endif()
  list(GET clap_module 0 clap_target)
  list(GET clap_module 1 clap_name)
  set(clap_dir CLAP/${clap_name})
  file(GLOB presets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resource/presets/*.vstpreset)
  velune_resource_copy_commands(copy_resources ${stage}/${resource_dir})
  velune_resource_copy_commands(copy_clap_resources ${stage}/${clap_dir}/Resources)

  # The staged files, by path below the stage, each made from its source.
  set(staged ${module_dir}/${name}.vst3 ${clap_dir}/${clap_name}.clap)
  add_custom_command(OUTPUT ${stage}/${module_dir}/${name}.vst3
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/${module_dir}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${stage}/${module_dir}/${name}.vst3 $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Stripping the module for the Windows packages"
    VERBATIM)
  add_custom_command(OUTPUT ${stage}/${clap_dir}/${clap_name}.clap
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/${clap_dir}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${stage}/${clap_dir}/${clap_name}.clap $<TARGET_FILE:${clap_target}>
    DEPENDS ${clap_target}
    COMMENT "Stripping the CLAP module for the Windows packages"
    VERBATIM)
  # The resources and presets are copied as one step: names such as about#2x.png
  # cannot be outputs of build rules of their own.
  set(copied ${stage}/copied.stamp)
  add_custom_command(OUTPUT ${copied}
    ${copy_resources}
    COMMAND ${CMAKE_COMMAND} -E copy ${generated} ${stage}/${resource_dir}
    ${copy_clap_resources}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/Presets
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/Presets
    COMMAND ${CMAKE_COMMAND} -E copy ${presets} ${stage}/Presets
    COMMAND ${CMAKE_COMMAND} -E touch ${copied}
    DEPENDS ${copy_resources_SOURCES} ${presets} ${generated}
    COMMENT "Staging the resources and presets for the Windows packages"
    VERBATIM)
  foreach(file IN LISTS VELUNE_BUNDLE_RESOURCES)
    list(APPEND staged ${resource_dir}/${file} ${clap_dir}/Resources/${file})
  endforeach()
  foreach(source IN LISTS generated)
    get_filename_component(file_name ${source} NAME)
    list(APPEND staged ${resource_dir}/${file_name})
  endforeach()
  foreach(source IN LISTS presets)
    get_filename_component(file_name ${source} NAME)
    list(APPEND staged Presets/${file_name})
  endforeach()
  set(installer_name ${base}-setup.exe)
  set(VELUNE_INSTALLER_NAME ${installer_name})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/INSTALL.txt.in ${stage}/INSTALL.txt
    @ONLY NEWLINE_STYLE CRLF)
  set(staged_files ${stage}/${module_dir}/${name}.vst3 ${stage}/${clap_dir}/${clap_name}.clap ${copied})

  # The zip: exactly the staged files.
  set(zip ${CMAKE_BINARY_DIR}/${base}.zip)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${staged} INSTALL.txt
    WORKING_DIRECTORY ${stage}
    DEPENDS ${staged_files} ${stage}/INSTALL.txt
    COMMENT "Packing ${base}.zip"
    VERBATIM)
  add_custom_target(velune_package ALL DEPENDS ${zip})

  find_program(MAKENSIS makensis)
  if(NOT MAKENSIS)
    message(WARNING "makensis (Debian package nsis) not found: no Windows installer")
    return()
  endif()
  # The installer's lists of files: where each staged file goes on Windows, and
  # the folders the uninstaller removes once they are empty (deepest first).
  set(bundle_to "$COMMONFILES64\\VST3\\${bundle}")
  set(clap_to "$COMMONFILES64\\CLAP\\${clap_name}")
  set(presets_to "$APPDATA\\VST3 Presets\\Olvana Soft\\Olvana Velune")
  set(install_commands "")
  set(uninstall_commands "")
  set(current_folder "")
  foreach(path IN LISTS staged)
    get_filename_component(file_name ${path} NAME)
    get_filename_component(folder ${path} DIRECTORY)
    if(folder STREQUAL "Presets")
      set(to "${presets_to}")
    elseif(folder MATCHES "^CLAP/")
      string(REPLACE "${clap_dir}" "${clap_to}" to "${folder}")
      string(REPLACE "/" "\\" to "${to}")
    else()
      string(REPLACE "${bundle}" "${bundle_to}" to "${folder}")
      string(REPLACE "/" "\\" to "${to}")
    endif()
    if(NOT to STREQUAL current_folder)
      string(APPEND install_commands "\tSetOutPath \"${to}\"\n")
      set(current_folder "${to}")
    endif()
    string(APPEND install_commands "\tFile \"${stage}/${path}\"\n")
    string(APPEND uninstall_commands "\tDelete \"${to}\\${file_name}\"\n")
  endforeach()
  set(resource_subfolders)
  set(clap_resource_subfolders)
  velune_resource_subfolders(subfolders)
  foreach(subfolder IN LISTS subfolders)
    if(NOT subfolder STREQUAL .)
      string(REPLACE "/" "\\" subfolder "${subfolder}")
      list(APPEND resource_subfolders "${bundle_to}\\Contents\\Resources\\${subfolder}")
      list(APPEND clap_resource_subfolders "${clap_to}\\Resources\\${subfolder}")
    endif()
  endforeach()
  foreach(folder IN ITEMS "${bundle_to}\\Contents\\${VELUNE_BUNDLE_PLATFORM}" ${resource_subfolders}
                          "${bundle_to}\\Contents\\Resources" "${bundle_to}\\Contents" "${bundle_to}"
                          ${clap_resource_subfolders} "${clap_to}\\Resources" "${clap_to}"
                          "${presets_to}" "$APPDATA\\VST3 Presets\\Olvana Soft")
    string(APPEND uninstall_commands "\tRMDir \"${folder}\"\n")
  endforeach()
  set(VELUNE_INSTALL_COMMANDS "${install_commands}")
  set(VELUNE_UNINSTALL_COMMANDS "${uninstall_commands}")
  set(VELUNE_INSTALLER_FILE ${CMAKE_BINARY_DIR}/${installer_name})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in ${stage}/installer.nsi @ONLY)

  add_custom_command(OUTPUT ${VELUNE_INSTALLER_FILE}
    COMMAND ${MAKENSIS} -V2 -NOCD ${stage}/installer.nsi
    DEPENDS ${staged_files} ${stage}/installer.nsi
    COMMENT "Making ${installer_name}"
    VERBATIM)
  add_custom_target(velune_installer ALL DEPENDS ${VELUNE_INSTALLER_FILE})
  set_target_properties(${target} PROPERTIES
    VELUNE_INSTALLER_FILE ${VELUNE_INSTALLER_FILE}
    VELUNE_PACKAGE_STAGE ${stage})
endfunction()
