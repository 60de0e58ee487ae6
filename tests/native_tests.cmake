find_package(GTest REQUIRED)

add_executable(core_tests
    settings/record_codec_test.cpp
    settings/driver_store_test.cpp
)
target_link_libraries(core_tests PRIVATE quelvane_core quelvane_warnings GTest::gtest_main)
add_test(NAME core COMMAND core_tests)

find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
    add_test(NAME resources.icon_matches_source
        COMMAND ${CMAKE_COMMAND} -DPYTHON=${Python3_EXECUTABLE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/quelvane.ico -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon_matches_source.cmake)
endif()
