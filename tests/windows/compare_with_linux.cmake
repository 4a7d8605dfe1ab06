# Runs the Linux build's kolvari-dat and the Windows build's kolvari-dat.exe
# (under Wine) on the same race files and fails unless their standard output,
# report files and exit statuses agree to the byte.
#   cmake -DNATIVE=.../build/bin/kolvari-dat -DEMULATOR=wine64 -DEXE=kolvari-dat.exe
#         -DMAKE_RACES=make_test_races.exe -DSAMPLE=sample_race.dat -DWORK=folder
#         -P compare_with_linux.cmake
foreach(program NATIVE EXE MAKE_RACES SAMPLE)
  if(NOT EXISTS "${${program}}")
    message(FATAL_ERROR "missing: ${${program}}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${EMULATOR} ${MAKE_RACES} ${WORK} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_test_races failed: ${failed}")
endif()
file(GLOB races "${WORK}/*.dat")
list(LENGTH races count)
if(count LESS 9)
  message(FATAL_ERROR "only ${count} race files were made")
endif()
list(APPEND races "${SAMPLE}" "${WORK}/missing.dat")

set(differences 0)
foreach(race IN LISTS races)
  get_filename_component(name "${race}" NAME_WE)
  # The decimal separator of both is ".": C locale on Linux, and Wine's
  # settings follow that locale too.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${NATIVE} ${race}
                  OUTPUT_VARIABLE linux_out ERROR_VARIABLE linux_err RESULT_VARIABLE linux_status)
  execute_process(COMMAND ${EMULATOR} ${EXE} ${race}
                  OUTPUT_VARIABLE windows_out ERROR_VARIABLE windows_err
                  RESULT_VARIABLE windows_status)
  # Messages on standard error end in CR LF under Windows.
  string(REPLACE "\r\n" "\n" windows_err "${windows_err}")
  if(NOT linux_status STREQUAL windows_status OR NOT linux_out STREQUAL windows_out OR
     NOT linux_err STREQUAL windows_err)
    message(SEND_ERROR "${name}: Linux exit ${linux_status}, Windows exit ${windows_status}\n"
            "--- Linux stdout:\n${linux_out}--- Windows stdout:\n${windows_out}"
            "--- Linux stderr:\n${linux_err}--- Windows stderr:\n${windows_err}")
    math(EXPR differences "${differences} + 1")
    continue()
  endif()

  set(linux_report "${WORK}/${name}.linux.txt")
  set(windows_report "${WORK}/${name}.windows.txt")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${NATIVE} -o ${linux_report} ${race}
                  RESULT_VARIABLE linux_status OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${EMULATOR} ${EXE} -o ${windows_report} ${race}
                  RESULT_VARIABLE windows_status OUTPUT_QUIET ERROR_QUIET)
  if(NOT linux_status STREQUAL windows_status)
    message(SEND_ERROR "${name} -o: Linux exit ${linux_status}, Windows exit ${windows_status}")
    math(EXPR differences "${differences} + 1")
  elseif(linux_status EQUAL 0)
    file(SHA256 "${linux_report}" linux_hash)
    file(SHA256 "${windows_report}" windows_hash)
    file(SIZE "${linux_report}" size)
    if(NOT linux_hash STREQUAL windows_hash)
      message(SEND_ERROR "${name}: the report files differ (${linux_report}, ${windows_report})")
      math(EXPR differences "${differences} + 1")
    else()
      message(STATUS "${name}: the same report, ${size} bytes")
    endif()
  else()
    message(STATUS "${name}: the same failure, exit ${linux_status}")
  endif()
endforeach()
if(differences GREATER 0)
  message(FATAL_ERROR "${differences} of the race files gave other results under Windows")
endif()
