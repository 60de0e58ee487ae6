find_package(GTest REQUIRED)

add_executable(core_tests ${QUELVANE_CORE_TEST_SOURCES})
target_link_libraries(core_tests PRIVATE quelvane_core quelvane_warnings GTest::gtest_main)
add_test(NAME core COMMAND core_tests)

find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
    add_test(NAME resources.icon_matches_source
        COMMAND ${CMAKE_COMMAND} -DPYTHON=${Python3_EXECUTABLE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/quelvane.ico -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon_matches_source.cmake)
endif()

# libFuzzer targets: a bounded run in every test pass, over the kept regression inputs first.
# A crash input lands in the regression folder, to be committed as a case of its own.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(QUELVANE_FUZZ_SECONDS 30 CACHE STRING "How long each fuzzer runs in the test pass")
    foreach(target ramp search records device_path display_rules directx)
        add_executable(${target}_fuzzer fuzz/${target}_fuzzer.cpp)
        target_link_libraries(${target}_fuzzer PRIVATE quelvane_core)
        target_compile_options(${target}_fuzzer PRIVATE -fsanitize=fuzzer)
        target_link_options(${target}_fuzzer PRIVATE -fsanitize=fuzzer)
        set(regressions ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions/${target})
        set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${target})
        file(MAKE_DIRECTORY ${corpus})
        add_test(NAME fuzz.${target}.regressions COMMAND ${target}_fuzzer -runs=0 ${regressions})
        add_test(NAME fuzz.${target}
            COMMAND ${target}_fuzzer -max_total_time=${QUELVANE_FUZZ_SECONDS} -print_final_stats=1
                    -artifact_prefix=${regressions}/ ${corpus} ${regressions})
        # A bounded run takes its whole time: left out of the short loop (ctest -LE slow).
        set_tests_properties(fuzz.${target} PROPERTIES LABELS slow)
    endforeach()
endif()

# cppcheck over the panel's sources; every finding left is listed with its reason.
find_program(QUELVANE_CPPCHECK cppcheck)
if(QUELVANE_CPPCHECK)
    add_test(NAME static.cppcheck
        COMMAND ${QUELVANE_CPPCHECK} -q --enable=warning,style,performance,portability --std=c++17 --language=c++
                -D_WIN32 -DUNICODE -I${CMAKE_SOURCE_DIR} --error-exitcode=1
                --suppressions-list=${CMAKE_CURRENT_SOURCE_DIR}/static/cppcheck-suppressions.txt
                app settings display colour companions sysinfo text
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endif()

# Includes run one way between the folders; the fixture tree shows the check catching each kind.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME static.layers COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/static/check_layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME static.layers_catch_each_break
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/static/check_layers.py ${CMAKE_CURRENT_SOURCE_DIR}/static/layer_fixture)
set_tests_properties(static.layers_catch_each_break PROPERTIES
    PASS_REGULAR_EXPRESSION "dispatch_loop.cpp: includes app/allowed.h: circle: app/allowed -> app/dispatch_loop -> app/allowed.*loop_two.cpp: includes settings/loop_one.h: circle: settings/loop_one -> settings/loop_two -> settings/loop_one.*platform.cpp: includes windows.h: core.*platform.cpp: includes colour/gamma_preview.h: core.*sideways.cpp: includes colour/colour_controls.h: sideways.*upward.cpp: includes app/panel_dialog.h: upward.*6 includes break")
