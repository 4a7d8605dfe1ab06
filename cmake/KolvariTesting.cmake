# How the test programs are registered with CTest, in both builds.
#
# Natively every GoogleTest case becomes a CTest test of its own
# (gtest_discover_tests). In the Windows cross build the test programs run
# under Wine, where listing the cases would start Wine for every program at
# build time and every case would cost a Wine start of its own; there each
# test program is one CTest test instead, run whole by the emulator.
#
# In a cross build, tests/CMakeLists.txt replaces gtest_discover_tests with
# kolvari_add_gtest, so the folders under tests/ call gtest_discover_tests in
# both builds and need no changes for Windows.

if(CMAKE_CROSSCOMPILING)
  # The tests' own Wine prefix, set up by scripts/test-windows.
  set(KOLVARI_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix the tests run in")
endif()

# Seconds a whole test program may run under Wine before CTest stops it.
set(KOLVARI_CROSS_TEST_TIMEOUT 600 CACHE STRING
    "Time limit of one test program in the cross build, in seconds")

# kolvari_add_gtest(TARGET [EXTRA_ARGS args...] [WORKING_DIRECTORY dir]
#                   [TEST_PREFIX p] [TEST_SUFFIX s] [PROPERTIES name value...])
# accepts the options of gtest_discover_tests that matter for a whole
# program; the others (TEST_LIST, DISCOVERY_TIMEOUT, ...) are ignored.
function(kolvari_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg
    "NO_PRETTY_TYPES;NO_PRETTY_VALUES"
    "TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY;TEST_LIST;DISCOVERY_TIMEOUT;XML_OUTPUT_DIR;DISCOVERY_MODE"
    "EXTRA_ARGS;PROPERTIES;TEST_FILTER")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(name ${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX})
  add_test(NAME ${name} COMMAND ${target} ${arg_EXTRA_ARGS}
           WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  # A program that ran no case, or whose output shows a failed one, has not
  # passed, whatever its exit status says.
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${KOLVARI_CROSS_TEST_TIMEOUT}
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\];\\[  PASSED  \\] 0 tests")
  kolvari_wine_test_environment(${name})
  if(arg_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()

# The environment in which Wine runs a test: the project's own Wine prefix
# under the build folder (set up by scripts/test-windows), no debug channels,
# and the machine's own time zone rather than one inherited from TZ.
function(kolvari_wine_test_environment)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "WINEPREFIX=set:${KOLVARI_WINE_PREFIX}"
    "WINEDEBUG=set:-all"
    "WINELOADER=set:${CMAKE_CROSSCOMPILING_EMULATOR}"
    "TZ=unset:")
endfunction()
