# cmake -DOBJDUMP=objdump -DEXE=kestrel.exe -P system_dlls_only.cmake
# kestrel.exe is the one file a bare Windows needs: it imports only DLLs that
# every Windows has, none of the compiler's run-time (libstdc++, libgcc,
# winpthread).
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${EXE} names no DLL at all: not a Windows program?")
endif()
set(system_dlls KERNEL32.DLL MSVCRT.DLL SHELL32.DLL USER32.DLL ADVAPI32.DLL)
foreach(entry IN LISTS imports)
  string(REGEX REPLACE "DLL Name: " "" dll "${entry}")
  string(TOUPPER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${EXE} needs ${dll}, which a bare Windows does not have")
  endif()
endforeach()
