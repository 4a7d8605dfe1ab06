# Installs the build into PREFIX and checks what was installed: the files are
# there, the manual's pages with them, so that every link of the installed
# README.md resolves beside it; the installed kolvari-dat runs, the desktop
# entry and the metadata pass their validators, the man pages render without
# a warning and the bash completion is valid shell.

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${out}${err}")
endif()

set(expected
  bin/kolvari-dat
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/icons/hicolor/256x256/apps/${APP_ID}.png
  share/man/man1/kolvari-dat.1.gz
  share/man/man1/kolvari-dat-analyzer.1.gz
  share/bash-completion/completions/kolvari-dat
  share/doc/kolvari-dat-analyzer/README.md
  share/doc/kolvari-dat-analyzer/copyright
  share/doc/kolvari-dat-analyzer/changelog.gz)
if(WITH_WINDOW)
  list(APPEND expected bin/kolvari-dat-analyzer)
endif()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    fail("not installed: ${file}")
  endif()
endforeach()

# The manual as the source tree holds it, beside the README that links to it.
set(doc ${PREFIX}/share/doc/kolvari-dat-analyzer)
file(GLOB_RECURSE manual RELATIVE ${SOURCE_DIR}/docs ${SOURCE_DIR}/docs/*)
file(GLOB_RECURSE installed_manual RELATIVE ${doc}/docs ${doc}/docs/*)
list(SORT manual)
list(SORT installed_manual)
if(NOT manual)
  fail("no manual in ${SOURCE_DIR}/docs")
endif()
if(NOT installed_manual STREQUAL manual)
  fail("${doc}/docs holds '${installed_manual}' instead of '${manual}'")
endif()
execute_process(COMMAND sh ${SOURCE_DIR}/scripts/check-page-links ${doc}/README.md
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("the installed README.md's links do not resolve (${status}):\n${out}${err}")
endif()

execute_process(COMMAND ${PREFIX}/bin/kolvari-dat --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "kolvari-dat (Kolvari DAT Analyzer) ${VERSION}\n" OR err)
  fail("installed kolvari-dat --version: status ${status}, output '${out}', errors '${err}'")
endif()

# Each validator must pass without a word of complaint.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${APP_ID}.desktop
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out OR err)
  fail("desktop-file-validate (${status}):\n${out}${err}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color
                        ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("appstreamcli validate (${status}):\n${out}${err}")
endif()

# man renders each page as a terminal would show it; groff's warnings go to
# standard error.
foreach(page kolvari-dat kolvari-dat-analyzer)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                          ${MAN} --warnings -E UTF-8 -l ${PREFIX}/share/man/man1/${page}.1.gz
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR err)
    fail("man ${page} (${status}):\n${err}")
  endif()
  if(NOT out MATCHES "NAME\n +${page} +- " OR NOT out MATCHES "SEE ALSO")
    fail("man ${page} shows no NAME or SEE ALSO section:\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${MAN} -l ${PREFIX}/share/man/man1/kolvari-dat.1.gz OUTPUT_VARIABLE out)
# Justified text may widen any space.
foreach(pattern "--output REPORT" "--version" "Exit +status" "decimal +separator")
  if(NOT out MATCHES "${pattern}")
    fail("the man page of kolvari-dat does not show '${pattern}' from its --help")
  endif()
endforeach()

# help2man read every usage form into the SYNOPSIS, and the DESCRIPTION
# starts with the help's prose, not with what is left of the usage lines.
string(FIND "${out}" "SYNOPSIS" synopsis)
string(FIND "${out}" "DESCRIPTION" description)
foreach(form "RACE.dat" "PATH..." "REFERENCE.dat RUN.dat")
  string(FIND "${out}" "${form}" at)
  if(at LESS synopsis OR at GREATER description)
    fail("the SYNOPSIS of kolvari-dat does not show the form ending in '${form}':\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "DESCRIPTION\n +Prints +the +statistics +report")
  fail("the DESCRIPTION of kolvari-dat does not start with the help's first sentence:\n${out}")
endif()

execute_process(COMMAND bash -n ${PREFIX}/share/bash-completion/completions/kolvari-dat
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("the bash completion is not valid shell:\n${err}")
endif()
message(STATUS "installed and checked in ${PREFIX}")
