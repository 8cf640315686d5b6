# The LV2 plug-in module's dynamic section, as `readelf -d` shows it: the
# libraries it needs are the C and C++ runtimes and the maths library only,
# so that it loads on systems without any UI library (headless LV2 hosts).
#   cmake -DREADELF=readelf -DMODULE=olvana-velune.so -P check_runtime_only.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${READELF} -d ${MODULE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf cannot read ${MODULE}")
endif()

# Lines such as " 0x0000000000000001 (NEEDED)  Shared library: [libc.so.6]"
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed_lines "${dynamic}")
set(needed)
foreach(line IN LISTS needed_lines)
  string(REGEX REPLACE ".*Shared library: \\[(.*)\\].*" "\\1" name "${line}")
  list(APPEND needed ${name})
endforeach()
if(NOT needed)
  message(FATAL_ERROR "${MODULE} has no NEEDED entries: not a dynamically linked module?")
endif()
foreach(name IN LISTS needed)
  if(NOT name MATCHES "^(libstdc\\+\\+\\.so\\.6|libm\\.so\\.6|libgcc_s\\.so\\.1|libc\\.so\\.6|ld-linux-[a-z0-9_-]+\\.so\\.[0-9])$")
    message(FATAL_ERROR "${MODULE} needs ${name}; only the C and C++ runtimes and libm are allowed (needs: ${needed})")
  endif()
endforeach()
message(STATUS "needs: ${needed}")
