# Fails unless the executable EXE imports DLLs of Windows itself only, and is
# of the subsystem SUBSYSTEM ("Windows GUI" or "Windows CUI").
#   cmake -DOBJDUMP=... -DEXE=... -DSUBSYSTEM=... -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${EXE}")
  message(FATAL_ERROR "${EXE} was not built")
endif()
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()

# Names compared in lower case. The C runtime comes as msvcrt.dll or through
# the api-ms-win-crt-* forwarders of the Universal C Runtime.
set(allowed kernel32.dll user32.dll gdi32.dll gdiplus.dll comdlg32.dll shell32.dll advapi32.dll
    comctl32.dll ole32.dll oleacc.dll oleaut32.dll shlwapi.dll uxtheme.dll version.dll ws2_32.dll
    msvcrt.dll ucrtbase.dll)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${EXE}: no imported DLL found in the objdump output")
endif()
set(foreign "")
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  if(dll IN_LIST allowed OR dll MATCHES "^api-ms-win-crt-[a-z0-9-]+\\.dll$")
    message(STATUS "imports ${dll}")
  else()
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${EXE} needs DLLs that do not come with Windows: ${foreign}")
endif()

string(REGEX MATCH "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(([^)]*)\\)" found "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL SUBSYSTEM)
  message(FATAL_ERROR "${EXE} is of the subsystem '${CMAKE_MATCH_1}', not '${SUBSYSTEM}'")
endif()
message(STATUS "${EXE}: ${SUBSYSTEM}, system DLLs only")
