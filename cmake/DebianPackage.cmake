# The Debian package olvana-velune_<version>_<architecture>.deb (amd64, or arm64
# from the ARM64 cross-build), made by CPack:
#   cmake --build build/release --target package
# It holds the install components listed in the global property
# VELUNE_PACKAGE_COMPONENTS, each installing below the package's prefix /usr
# where the system keeps its part. A part joins the package with one line
# beside its install rule:
#   set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS <component>)
# The dependencies are the packages of the shared libraries the package's
# binaries link, as dpkg-shlibdeps finds them (the editor's keys bring
# libxkbcommon0, libxkbcommon-x11-0 and libxcb-xkb1), and fonts-dejavu-core,
# whose fonts the bundles link (cmake/VeluneBundle.cmake).
#
# Debian's policy for the package, which lintian checks (tests/package, with no
# error and no warning, and no tag overridden): packaging/debian/copyright
# (machine-readable) and the changelog in /usr/share/doc/olvana-velune/. The
# version has no Debian revision (the package is made with the source, a
# "native" package), so the changelog is changelog.gz, not changelog.Debian.gz.

# The VST 3, LV2 and CLAP bundles join it from their recipes (cmake/VeluneBundle.cmake),
# below lib/vst3, lib/lv2 and lib/clap, where hosts look on Linux for every user.

# The factory presets, in the system's folder for this plug-in's VST 3 presets.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resource/presets/
  DESTINATION "share/vst3/presets/Olvana Soft/Olvana Velune"
  COMPONENT package-presets EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.vstpreset")
set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-presets)

# The copyright file and the changelog.
set(debian_dir ${PROJECT_SOURCE_DIR}/packaging/debian)
set(doc_dir share/doc/olvana-velune)
find_program(GZIP gzip REQUIRED)
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
configure_file(${debian_dir}/changelog ${CMAKE_BINARY_DIR}/debian/changelog COPYONLY)
# gzip -n: no name and time stamp in the file, so that the same changelog gives the same bytes
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(velune_debian_changelog ALL DEPENDS ${changelog})
install(FILES ${debian_dir}/copyright ${changelog} DESTINATION ${doc_dir}
  COMPONENT package-debian EXCLUDE_FROM_ALL)
set_property(GLOBAL APPEND PROPERTY VELUNE_PACKAGE_COMPONENTS package-debian)

# Included last by the top-level CMakeLists.txt, once every part has joined.
macro(velune_configure_package)
  get_property(CPACK_COMPONENTS_ALL GLOBAL PROPERTY VELUNE_PACKAGE_COMPONENTS)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME olvana-velune)
  set(CPACK_PACKAGE_VENDOR "Olvana Soft")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Olvana Velune, a stereo reverse-reverb effect (VST 3, LV2 and CLAP plug-in)")
  # The summary is the first line of the package's description, this the rest.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Instead of decaying, the reverberation swells through the reverb\n\
time and then stops abruptly. For VST 3 hosts on Linux (Ardour, Bitwig,\n\
Reaper, ...): the bundle in /usr/lib/vst3 and factory presets where hosts\n\
look for them. For LV2 hosts (Ardour, Qtractor, Audacity, ...): the bundle\n\
in /usr/lib/lv2 with the same presets. For CLAP hosts (Bitwig, Reaper,\n\
Qtractor, ...): the plug-in's folder in /usr/lib/clap. velune-render renders\n\
sound files through the plug-in, velune-snapshot draws its editor into a\n\
picture.")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Olvana Soft <velune@olvana.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION sound)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
  # Debian's name of the architecture the build is for (dpkg's own answer names the
  # build machine's, which a cross-build is not for).
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  else()
    message(FATAL_ERROR "no Debian architecture for ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  # One package from all the components.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  include(CPack)
endmacro()
