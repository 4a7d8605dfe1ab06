# scripts/check-page-links on small folders: a page whose every kind of link
# resolves passes, and each kind of broken link fails with its own message.

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

set(good [=[
# A page
The [manual](docs/a.md), its [section](docs/a.md#one), a ![picture](docs/p.png "A title"),
a page [with a space](<docs/s p.md>), [this page's heading](#a-page), the [web](https://example.org/x.md),
[mail](mailto:a@example.org), <img src="docs/p.png"> and a [reference][ref].
A code span is text: `[not a link](docs/none.md)`.
```sh
[not a link either](docs/none.md)
```
[ref]: docs/ref.md
]=])

# Each case: a line added to the good page, and what the check must say.
set(lines
  "[gone](docs/gone.md)"
  "![gone](docs/gone.png)"
  "<img src=\"docs/gone.png\">"
  "[gone]: docs/gone.md"
  "[outside](../outside.md)"
  "[absolute](/etc/hostname)"
  "[the page's own folder](docs)"
  "[deeper](docs/b.md)")
set(messages
  "README.md:10: docs/gone.md is missing"
  "README.md:10: docs/gone.png is missing"
  "README.md:10: docs/gone.png is missing"
  "README.md:10: docs/gone.md is missing"
  "README.md:10: ../outside.md lies outside"
  "README.md:10: /etc/hostname is an absolute path"
  "README.md:10: docs is not a file"
  "docs/b.md:2: c.png is missing")

function(make_package folder extra)
  file(REMOVE_RECURSE ${folder})
  file(WRITE ${folder}/package/README.md "${good}${extra}")
  # The pages lead on: a.md links back to the README and to b.md.
  file(WRITE ${folder}/package/docs/a.md "[back](../README.md#a-page) [next](b.md)\n")
  file(WRITE ${folder}/package/docs/b.md "[back](a.md)\n")
  file(WRITE ${folder}/package/docs/p.png "")
  file(WRITE ${folder}/package/docs/ref.md "")
  file(WRITE "${folder}/package/docs/s p.md" "")
  file(WRITE ${folder}/outside.md "")
endfunction()

function(check folder out_status out_err)
  execute_process(COMMAND sh ${SCRIPT} ${folder}/package/README.md
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_err} "${out}${err}" PARENT_SCOPE)
endfunction()

make_package(${WORK}/good "")
check(${WORK}/good status err)
if(NOT status EQUAL 0 OR err)
  fail("a page whose links all resolve fails (${status}):\n${err}")
endif()

list(LENGTH lines count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET lines ${i} line)
  list(GET messages ${i} expected)
  make_package(${WORK}/case${i} "${line}\n")
  if(line STREQUAL "[deeper](docs/b.md)")
    # The broken link is one page further on.
    file(APPEND ${WORK}/case${i}/package/docs/b.md "![missing](c.png)\n")
  endif()
  check(${WORK}/case${i} status err)
  string(FIND "${err}" "check-page-links: ${expected}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    fail("'${line}': status ${status}, not the message '${expected}' but:\n${err}")
  endif()
endforeach()
message(STATUS "check-page-links passed ${count} broken links and one good page")
