# Fails unless the program EXE carries its resources as windres reads them
# back: the icon in the sizes Windows asks for, the version information with
# the product's name and version and the program's own names, and a manifest
# asking for common controls version 6 and declaring the DPI setting.
#   cmake -DWINDRES=... -DEXE=... -DPROGRAM=kolvari-dat -DVERSION=1.0.0 -P check_resources.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${WINDRES} --input=${EXE} --output-format=rc
                OUTPUT_VARIABLE rc ERROR_VARIABLE err RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of ${EXE}: ${err}")
endif()

string(REPLACE "." ", " commas "${VERSION}.0")
set(expected
  # the group icon: 16, 24, 32, 48, 64 and 256 (written as 0) pixels, 32 bits
  "1 14 /\\* RT_GROUP_ICON \\*/"
  "\"\\\\020\\\\020\\\\000\\\\000\", 1, 32,"
  "\"\\\\040\\\\040\\\\000\\\\000\", 1, 32,"
  "\"\\\\060\\\\060\\\\000\\\\000\", 1, 32,"
  "\"\\\\000\\\\000\\\\000\\\\000\", 1, 32,"
  "FILEVERSION ${commas}\n"
  "PRODUCTVERSION ${commas}\n"
  "VALUE \"ProductName\", \"Kolvari DAT Analyzer\""
  "VALUE \"ProductVersion\", \"${VERSION}\""
  "VALUE \"FileVersion\", \"${VERSION}\""
  "VALUE \"FileDescription\", \"Kolvari DAT Analyzer[^\"]*\""
  "VALUE \"OriginalFilename\", \"${PROGRAM}.exe\""
  "1 24 /\\* RT_MANIFEST \\*/"
  "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\""
  "<dpiAware xmlns=\"\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\"\">true</dpiAware>")
set(missing "")
foreach(pattern IN LISTS expected)
  if(NOT rc MATCHES "${pattern}")
    string(APPEND missing "\n  ${pattern}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${EXE} lacks these resources:${missing}")
endif()
message(STATUS "${EXE}: icon, version information and manifest found")
