# A Windows module's PE tables, as `objdump -p` shows them: it exports exactly
# EXPORTS (by default the VST 3 module's GetPluginFactory, InitDll and ExitDll;
# the CLAP module's clap_entry), and imports only DLLs that every Windows 10 has
# (no compiler runtime: libgcc, libstdc++ and winpthread are linked in).
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DMODULE=Olvana_Velune.vst3 -P check_dll_tables.cmake
#   cmake -DOBJDUMP=... -DMODULE=Olvana_Velune.clap -DEXPORTS=clap_entry -P check_dll_tables.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED EXPORTS)
  set(EXPORTS ExitDll GetPluginFactory InitDll)
endif()
list(SORT EXPORTS)
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE tables RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump cannot read ${MODULE}")
endif()

# The lines "[ n] Name" after "[Ordinal/Name Pointer] Table", up to the first
# blank line, are the exports.
string(FIND "${tables}" "[Ordinal/Name Pointer] Table" start)
if(start LESS 0)
  message(FATAL_ERROR "${MODULE} has no export table")
endif()
string(SUBSTRING "${tables}" ${start} -1 export_block)
string(FIND "${export_block}" "\n" header_end)
math(EXPR header_end "${header_end} + 1")
string(SUBSTRING "${export_block}" ${header_end} -1 export_block)
string(FIND "${export_block}" "\n\n" end)
string(SUBSTRING "${export_block}" 0 ${end} export_block)
# brackets would group list items in CMake
string(REPLACE "[" " " export_block "${export_block}")
string(REPLACE "]" " " export_block "${export_block}")
string(REGEX MATCHALL "[0-9]+ +[A-Za-z_][A-Za-z0-9_@]*" export_lines "${export_block}")
set(exports)
foreach(line IN LISTS export_lines)
  string(REGEX REPLACE "^[0-9]+ +" "" name "${line}")
  list(APPEND exports ${name})
endforeach()
list(SORT exports)
if(NOT exports STREQUAL EXPORTS)
  message(FATAL_ERROR "exports are '${exports}', expected exactly '${EXPORTS}'")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${tables}")
set(imports)
foreach(line IN LISTS import_lines)
  string(SUBSTRING "${line}" 10 -1 name)
  string(TOLOWER "${name}" name)
  list(APPEND imports ${name})
endforeach()
list(SORT imports)
# Windows' own DLLs, present on every Windows 10.
set(allowed d2d1.dll dwrite.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll shlwapi.dll
  user32.dll xmllite.dll)
foreach(name IN LISTS imports)
  if(NOT name IN_LIST allowed)
    message(FATAL_ERROR "the module imports ${name}, which is not one of Windows' own DLLs (${allowed})")
  endif()
endforeach()
message(STATUS "exports: ${exports}")
message(STATUS "imports: ${imports}")
