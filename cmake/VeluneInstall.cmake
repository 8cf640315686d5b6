# Installing for the user who installs. Each install folder is a cache variable
# that stays empty unless it is set (e.g. -DVELUNE_VST3_INSTALL_DIR=/usr/lib/vst3
# for every user); empty means a folder below the home of whoever runs
# `cmake --install`, resolved then ($ENV{HOME} in the install script), never
# the home of whoever configured the tree.

# The install-script code that sets `folder` to the folder of cache variable
# VARIABLE, or to HOME_FOLDER below the installing user's home.
function(velune_install_folder_code variable home_folder doc out)
  set(${variable} "" CACHE PATH "${doc} (empty: ~/${home_folder} of the user who installs)")
  set(${out} "set(folder \"${${variable}}\")
if(NOT folder)
  if(NOT DEFINED ENV{HOME})
    message(FATAL_ERROR \"HOME is not set: set it, or configure with -D${variable}=FOLDER\")
  endif()
  set(folder \"\$ENV{HOME}/${home_folder}\")
endif()
" PARENT_SCOPE)
endfunction()

# velune_install_bundle(COMPONENT VARIABLE HOME_FOLDER BUNDLE_DIR DOC): copies the
# bundle folder BUNDLE_DIR into that folder, replacing an earlier copy whole.
function(velune_install_bundle component variable home_folder bundle_dir doc)
  velune_install_folder_code(${variable} "${home_folder}" "${doc}" code)
  get_filename_component(name "${bundle_dir}" NAME)
  install(CODE "${code}
file(REMOVE_RECURSE \"\$ENV{DESTDIR}\${folder}/${name}\")
file(INSTALL DESTINATION \"\${folder}\" TYPE DIRECTORY USE_SOURCE_PERMISSIONS FILES \"${bundle_dir}\")"
    COMPONENT ${component})
endfunction()

# velune_install_files(COMPONENT VARIABLE HOME_FOLDER GLOB DOC): copies the files
# that GLOB matches into that folder; other files there stay.
function(velune_install_files component variable home_folder glob doc)
  velune_install_folder_code(${variable} "${home_folder}" "${doc}" code)
  install(CODE "${code}
file(GLOB files \"${glob}\")
file(INSTALL DESTINATION \"\${folder}\" TYPE FILE FILES \${files})"
    COMPONENT ${component})
endfunction()
