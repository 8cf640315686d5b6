# The plug-in's bundles: one function per format. Each makes the bundle's folder
# in the build tree (a folder per format that holds nothing else, so that it can
# serve as a host's search path while developing), copies into it exactly the
# resources its binaries read, installs it for the user who installs
# (cmake/VeluneInstall.cmake) and adds it to the packages: the Debian package's
# component (cmake/DebianPackage.cmake) or, on Windows, the zip and the
# installer (cmake/WindowsPackages.cmake).

# The resources of every binary that carries the editor, as paths below
# resource/: plug.uidesc, its images, the font and the font's licence (the files
# directly in resource/), and the factory presets (presets/*.vstpreset), which
# the editor's preset list shows from inside the bundle. Both formats take this
# one list, and so do the packages made of the bundles. (The factory presets are
# also installed apart, where hosts look for presets: source/factory.)
file(GLOB VELUNE_BUNDLE_RESOURCES LIST_DIRECTORIES false CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/resource
  ${PROJECT_SOURCE_DIR}/resource/* ${PROJECT_SOURCE_DIR}/resource/presets/*.vstpreset)

# velune_resource_folder(FILE VAR): the folder of FILE, a path below resource/,
# "." for resource/ itself.
function(velune_resource_folder file var)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder)
    set(folder .)
  endif()
  set(${var} ${folder} PARENT_SCOPE)
endfunction()

# velune_resource_subfolders(VAR): the folders of the resources, each once.
function(velune_resource_subfolders var)
  set(subfolders)
  foreach(file IN LISTS VELUNE_BUNDLE_RESOURCES)
    velune_resource_folder("${file}" subfolder)
    list(APPEND subfolders ${subfolder})
  endforeach()
  list(REMOVE_DUPLICATES subfolders)
  set(${var} ${subfolders} PARENT_SCOPE)
endfunction()

# velune_resource_copy_commands(VAR FOLDER): the custom command's arguments
# (COMMAND ...) that make FOLDER hold exactly the resources, each in its
# subfolder; VAR_SOURCES lists the resources' files.
function(velune_resource_copy_commands var folder)
  velune_resource_subfolders(subfolders)
  set(commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder})
  set(all_sources)
  foreach(subfolder IN LISTS subfolders)
    set(sources)
    foreach(file IN LISTS VELUNE_BUNDLE_RESOURCES)
      velune_resource_folder("${file}" file_folder)
      if(file_folder STREQUAL subfolder)
        list(APPEND sources "${PROJECT_SOURCE_DIR}/resource/${file}")
      endif()
    endforeach()
    list(APPEND commands
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${subfolder}
      COMMAND ${CMAKE_COMMAND} -E copy ${sources} ${folder}/${subfolder})
    list(APPEND all_sources ${sources})
  endforeach()
  set(${var} ${commands} PARENT_SCOPE)
  set(${var}_SOURCES ${all_sources} PARENT_SCOPE)
endfunction()

# The fonts among the resources (*.ttf) are the files of the same names that
# Debian's fonts-dejavu-core keeps here, byte for byte; the Debian package
# depends on it and links them instead of carrying copies. Their licence text
# among the resources goes with the copies (the package's copyright file has it).
set(VELUNE_SYSTEM_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(VELUNE_FONT_LICENSE DejaVuFonts-LICENSE.txt)

# velune_install_resources(DESTINATION COMPONENT): installs the resources into
# DESTINATION below the Debian package's /usr, each in its subfolder, as part of
# the package COMPONENT: each font as a relative link to the system's file
# (made in <build>/font-links/), the others as files, without the fonts' licence.
function(velune_install_resources destination component)
  foreach(file IN LISTS VELUNE_BUNDLE_RESOURCES)
    velune_resource_folder("${file}" subfolder)
    if(file STREQUAL VELUNE_FONT_LICENSE)
      continue()
    endif()
    set(source "${PROJECT_SOURCE_DIR}/resource/${file}")
    if(file MATCHES "\\.ttf$")
      get_filename_component(name "${file}" NAME)
      file(RELATIVE_PATH target "/usr/${destination}/${subfolder}" "${VELUNE_SYSTEM_FONT_DIR}/${name}")
      set(source "${CMAKE_BINARY_DIR}/font-links/${destination}/${subfolder}/${name}")
      get_filename_component(folder "${source}" DIRECTORY)
      file(MAKE_DIRECTORY "${folder}")
      file(CREATE_LINK "${target}" "${source}" SYMBOLIC)
    endif()
    install(FILES "${source}" DESTINATION "${destination}/${subfolder}"
      COMPONENT ${component} EXCLUDE_FROM_ALL)
  endforeach()
endfunction()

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

# velune_bundle_editor_resources(MODULE-TARGET FOLDER [GENERATED...]): FOLDER holds
# exactly the resources and the GENERATED files (made by the build, in the calling
# folder) whenever MODULE-TARGET is built (copied on every build, so that it mirrors
# resource/).
function(velune_bundle_editor_resources target folder)
  velune_resource_copy_commands(copy ${folder})
  if(ARGN)
    list(APPEND copy COMMAND ${CMAKE_COMMAND} -E copy ${ARGN} ${folder})
  endif()
  add_custom_target(${target}_resources ${copy}
    DEPENDS ${ARGN}
    COMMENT "Copying the editor's resources and the factory presets for ${target}"
    VERBATIM)
  add_dependencies(${target} ${target}_resources)
endfunction()

# velune_vst3_bundle(MODULE-TARGET NAME [GENERATED_RESOURCES FILE...]): the VST 3
# bundle around the module, which carries its editor (one binary, by the format's
# design):
#   <build>/vst3/NAME.vst3/Contents/<arch>-linux/NAME.so   (Windows: <arch>-win/NAME.vst3)
#   <build>/vst3/NAME.vst3/Contents/Resources/            the editor's resources and the
#                                                          GENERATED_RESOURCES (moduleinfo.json)
#   <build>/vst3/NAME.vst3/Contents/Resources/presets/    the factory presets
# Installed by `cmake --install <build> --component bundle` into ~/.vst3/ of the user
# who installs (or VELUNE_VST3_INSTALL_DIR); in the Debian package below lib/vst3, on
# Windows in the installer and the zip. The target's property VELUNE_BUNDLE_DIR names
# the bundle's folder, VELUNE_PACKAGE_BUNDLE_DIR its folder in the Debian package
# below /usr.
function(velune_vst3_bundle target name)
  cmake_parse_arguments(ARG "" "" "GENERATED_RESOURCES" ${ARGN})
  set(bundle_dir ${CMAKE_BINARY_DIR}/vst3/${name}.vst3)
  set(module_dir Contents/${VELUNE_BUNDLE_PLATFORM})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}/${module_dir}
    VELUNE_BUNDLE_DIR ${bundle_dir})
  velune_bundle_editor_resources(${target} ${bundle_dir}/Contents/Resources ${ARG_GENERATED_RESOURCES})

  velune_install_bundle(bundle VELUNE_VST3_INSTALL_DIR .vst3 ${bundle_dir}
    "Folder the VST 3 bundle is installed into")
  if(WIN32)
    velune_windows_packages(${target} ${name} ${ARG_GENERATED_RESOURCES})
    return()
  endif()
  set(package_dir lib/vst3/${name}.vst3)
  set_target_properties(${target} PROPERTIES VELUNE_PACKAGE_BUNDLE_DIR ${package_dir})
  install(TARGETS ${target} LIBRARY DESTINATION ${package_dir}/${module_dir}
    COMPONENT package-vst3 EXCLUDE_FROM_ALL)
  velune_install_resources(${package_dir}/Contents/Resources package-vst3)
  install(FILES ${ARG_GENERATED_RESOURCES} DESTINATION ${package_dir}/Contents/Resources
    COMPONENT package-vst3 EXCLUDE_FROM_ALL)
  set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-vst3)
endfunction()

# velune_lv2_bundle(NAME PLUGIN TARGET UI TARGET): the LV2 bundle of the plug-in
# module and its UI module:
#   <build>/lv2/NAME.lv2/   the two modules and the Turtle files (the build writes
#                           those into the folder the targets' property
#                           VELUNE_LV2_BUNDLE_DIR names)
#   <build>/lv2/NAME.lv2/Resources/   the editor's resources and the factory presets
#                                     (presets/), for the UI module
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
  velune_install_resources(${package_dir}/Resources package-lv2)
  set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-lv2)
endfunction()

# velune_clap_bundle(MODULE-TARGET NAME): the CLAP plug-in, one module file in a folder of
# its own with the resources it reads:
#   <build>/clap/NAME/NAME.clap    the module, with its editor (Linux: a shared object;
#                                  Windows: a DLL)
#   <build>/clap/NAME/Resources/   the editor's resources and the factory presets (presets/)
# (CLAP hosts search their folders and the folders inside them for .clap files.) Installed
# by `cmake --install <build> --component clap` into ~/.clap/ of the user who installs (or
# VELUNE_CLAP_INSTALL_DIR), replacing an earlier copy whole; in the Debian package below
# lib/clap, on Windows in the installer and the zip (Common Files\CLAP). The target's
# property VELUNE_CLAP_FILE names the module file.
function(velune_clap_bundle target name)
  set(bundle_dir ${CMAKE_BINARY_DIR}/clap/${name})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    SUFFIX ".clap"
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}
    VELUNE_CLAP_FILE ${bundle_dir}/${name}.clap)
  velune_bundle_editor_resources(${target} ${bundle_dir}/Resources)

  velune_install_bundle(clap VELUNE_CLAP_INSTALL_DIR .clap ${bundle_dir}
    "Folder the CLAP plug-in is installed into")
  if(WIN32)
    set_property(GLOBAL PROPERTY VELUNE_CLAP_PACKAGE_MODULE ${target} ${name})
    return()
  endif()
  set(package_dir lib/clap/${name})
  install(TARGETS ${target} LIBRARY DESTINATION ${package_dir} COMPONENT package-clap EXCLUDE_FROM_ALL)
  velune_install_resources(${package_dir}/Resources package-clap)
  set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-clap)
endfunction()
