# How a test program is built and registered with CTest, in every build.
#
# Natively every GoogleTest case becomes a CTest test of its own
# (gtest_discover_tests). In the Windows cross build the test programs run
# under Wine, where listing the cases would start Wine for every program at
# build time and every case would cost a Wine start of its own; there each
# test program is one CTest test instead, run whole by the emulator.

include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  # The tests' own Wine prefix, set up by scripts/test-windows.
  set(KOLVARI_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix the tests run in")
endif()

# Seconds a whole test program may run under Wine before CTest stops it.
set(KOLVARI_CROSS_TEST_TIMEOUT 600 CACHE STRING
    "Time limit of one test program in the cross build, in seconds")

# kolvari_add_test(NAME
#                  SOURCES file...
#                  [LIBRARIES target...]    what the tests link besides the support library
#                  [DEPENDS target...]      built first: programs the tests start
#                  [DEFINITIONS def...]     compile definitions of the test program
#                  [TIMEOUT seconds]
#                  [WHOLE]                  one CTest test for the whole program in every build
#                  [QT])                    a Qt Test program, run on the offscreen platform
# Every test program links kolvari_test_support (tests/support) and either
# GoogleTest's main or Qt Test. No test sees KOLVARI_UPDATE_GOLDEN: in that
# mode the golden tests rewrite their files instead of comparing them.
function(kolvari_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WHOLE;QT" "TIMEOUT" "SOURCES;LIBRARIES;DEPENDS;DEFINITIONS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kolvari_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE kolvari_test_support ${arg_LIBRARIES})
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()

  if(arg_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    # Drawn off screen: no display is needed.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
      ENVIRONMENT_MODIFICATION KOLVARI_UPDATE_GOLDEN=unset:)
    if(arg_TIMEOUT)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
    return()
  endif()

  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  if(NOT CMAKE_CROSSCOMPILING AND NOT arg_WHOLE)
    if(arg_TIMEOUT)
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT_MODIFICATION KOLVARI_UPDATE_GOLDEN=unset:)
    else()
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT_MODIFICATION KOLVARI_UPDATE_GOLDEN=unset:)
    endif()
    return()
  endif()

  add_test(NAME ${name} COMMAND ${name})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${KOLVARI_CROSS_TEST_TIMEOUT})
  endif()
  # A program that ran no case, or whose output shows a failed one, has not
  # passed, whatever its exit status says.
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${arg_TIMEOUT}
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\];\\[  PASSED  \\] 0 tests"
    ENVIRONMENT_MODIFICATION KOLVARI_UPDATE_GOLDEN=unset:)
  kolvari_wine_test_environment(${name})
endfunction()

# The environment in which Wine runs a test: the project's own Wine prefix
# under the build folder (set up by scripts/test-windows), no debug channels,
# and the machine's own time zone rather than one inherited from TZ. Nothing
# in a native build.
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
