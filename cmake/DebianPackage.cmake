# The Debian package olvana-velune_<version>_amd64.deb, made by CPack:
#   cmake --build build/release --target package
# It holds the install components listed in the global property
# VELUNE_PACKAGE_COMPONENTS, each installing below the package's prefix /usr
# where the system keeps its part. A part joins the package with one line
# beside its install rule:
#   set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS <component>)
# The dependencies are the packages of the shared libraries the package's
# binaries link, as dpkg-shlibdeps finds them.

# The VST 3 bundle, where VST 3 hosts look on Linux for every user.
get_target_property(velune_bundle_dir velune_bundle VELUNE_BUNDLE_DIR)
get_filename_component(velune_bundle_name ${velune_bundle_dir} NAME)
set(velune_package_bundle lib/vst3/${velune_bundle_name})
install(TARGETS velune_bundle
  LIBRARY DESTINATION ${velune_package_bundle}/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux
  COMPONENT package-vst3 EXCLUDE_FROM_ALL)
install(DIRECTORY ${velune_bundle_dir}/Contents/Resources DESTINATION ${velune_package_bundle}/Contents
  COMPONENT package-vst3 EXCLUDE_FROM_ALL)
set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-vst3)

# The LV2 bundle, where LV2 hosts look on Linux for every user.
get_target_property(velune_lv2_dir velune_lv2_plugin VELUNE_LV2_BUNDLE_DIR)
get_filename_component(velune_lv2_name ${velune_lv2_dir} NAME)
set(velune_package_lv2 lib/lv2/${velune_lv2_name})
install(TARGETS velune_lv2_plugin velune_lv2_ui LIBRARY DESTINATION ${velune_package_lv2}
  COMPONENT package-lv2 EXCLUDE_FROM_ALL)
install(DIRECTORY ${velune_lv2_dir}/ DESTINATION ${velune_package_lv2}
  COMPONENT package-lv2 EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.ttl")
install(DIRECTORY ${velune_lv2_dir}/Resources DESTINATION ${velune_package_lv2}
  COMPONENT package-lv2 EXCLUDE_FROM_ALL)
set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-lv2)

# The factory presets, in the system's folder for this plug-in's VST 3 presets.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resource/presets/
  DESTINATION "share/vst3/presets/Olvana Soft/Olvana Velune"
  COMPONENT package-presets EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.vstpreset")
set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-presets)

# Included last by the top-level CMakeLists.txt, once every part has joined.
macro(velune_configure_package)
  get_property(CPACK_COMPONENTS_ALL GLOBAL PROPERTY VELUNE_PACKAGE_COMPONENTS)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME olvana-velune)
  set(CPACK_PACKAGE_VENDOR "Olvana Soft")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Olvana Velune, a stereo reverse-reverb effect (VST 3 and LV2 plug-in)")
  # The summary is the first line of the package's description, this the rest.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Instead of decaying, the reverberation swells through the reverb\n\
time and then stops abruptly. For VST 3 hosts on Linux (Ardour, Bitwig,\n\
Reaper, ...): the bundle in /usr/lib/vst3 and factory presets where hosts\n\
look for them. For LV2 hosts (Ardour, Qtractor, Audacity, ...): the bundle\n\
in /usr/lib/lv2 with the same presets.")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Olvana Soft <velune@olvana.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION sound)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  # One package from all the components.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  include(CPack)
endmacro()
