# CTest's input for the tests of several Windows builds in one run (scripts/test.sh writes the
# CTestTestfile.cmake that sets QUELVANE_BUILDS and QUELVANE_BUILD_ROOT and includes this file).
# Each build's tests are read from its own build folder under names that start with its preset,
# "win64.app.in_process", and so are the fixtures they set up and require: the two builds' tests
# then run side by side, and RUN_SERIAL and resource groups hold across both.
macro(add_test name)
    _add_test(${quelvane_build}.${name} ${ARGN})
endmacro()

# One property at a time, so that a value holding a list (an ENVIRONMENT) stays one argument.
function(set_tests_properties name)
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 2 ${last} 2)
        math(EXPR next "${index} + 1")
        set(key "${ARGV${index}}")
        set(value "${ARGV${next}}")
        if(key MATCHES "^(FIXTURES_SETUP|FIXTURES_REQUIRED|FIXTURES_CLEANUP|DEPENDS|RESOURCE_LOCK)$")
            list(TRANSFORM value PREPEND "${quelvane_build}.")
        endif()
        _set_tests_properties(${quelvane_build}.${name} PROPERTIES ${key} "${value}")
    endforeach()
endfunction()

foreach(quelvane_build IN LISTS QUELVANE_BUILDS)
    subdirs("${QUELVANE_BUILD_ROOT}/${quelvane_build}")
endforeach()
