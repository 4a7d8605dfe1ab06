# Runs the window program with ARGS and no display of any kind: help, version
# and a usage error must be answered without the toolkit starting. Checks the
# exit status and that STREAM (stdout or stderr) matches EXPECT while the
# other stream stays empty.
#   cmake -DPROGRAM=... "-DARGS=a;b" -DSTATUS=0 -DSTREAM=stdout -DEXPECT=regex -P this
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAM} ${ARGS}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 30)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(STREAM STREQUAL "stdout")
  set(shown "${out}")
  set(other "${err}")
else()
  set(shown "${err}")
  set(other "${out}")
endif()
if(NOT shown MATCHES "${EXPECT}")
  message(FATAL_ERROR "${STREAM} does not match '${EXPECT}':\n${shown}")
endif()
if(NOT other STREQUAL "")
  message(FATAL_ERROR "unexpected output on the other stream:\n${other}")
endif()
