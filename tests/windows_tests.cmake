# GoogleTest from Debian's sources, built with the cross compiler.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Stand-ins for the driver's programs, named as the driver names them.
add_library(standin_log STATIC fixtures/standin_log.cpp)
target_include_directories(standin_log PUBLIC ${CMAKE_SOURCE_DIR})
foreach(program zevad zivezavo)
    add_executable(${program} WIN32 fixtures/companion_standin.cpp)
    target_compile_definitions(${program} PRIVATE STANDIN_NAME="${program}.exe")
    target_link_libraries(${program} PRIVATE standin_log quelvane_warnings)
    target_link_options(${program} PRIVATE -static)
endforeach()
add_executable(dadizoda WIN32 fixtures/tray_standin.cpp)
target_link_libraries(dadizoda PRIVATE standin_log quelvane_warnings)
target_link_options(dadizoda PRIVATE -static)
add_executable(browser_standin WIN32 fixtures/browser_standin.cpp)
target_link_libraries(browser_standin PRIVATE standin_log shell32 quelvane_warnings)
target_link_options(browser_standin PRIVATE -static)
add_executable(panel_window fixtures/panel_window.cpp)
target_compile_definitions(panel_window PRIVATE UNICODE _UNICODE)
target_include_directories(panel_window PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_options(panel_window PRIVATE -static -municode)

# In-process tests: the panel's code and resources, driven with real messages.
add_library(panel_test_support STATIC support/scratch_registry.cpp support/panel_harness.cpp support/control_access.cpp
    support/store_seed.cpp support/standins.cpp support/demo_store.cpp)
target_link_libraries(panel_test_support PUBLIC quelvane_win gtest quelvane_warnings)

add_executable(app_tests
    app/main_dialog_test.cpp
    app/entry_filter_test.cpp
    app/language_test.cpp
    app/control_refresh_test.cpp
    app/settings_load_test.cpp
    app/settings_commit_test.cpp
    app/visit_site_test.cpp
    app/commit_report_test.cpp
    support/panel_test_main.cpp
    $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(app_tests PRIVATE panel_test_support)
add_test(NAME app.in_process COMMAND app_tests)

add_executable(resources_tests
    resources/templates_test.cpp
    support/panel_test_main.cpp
    $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(resources_tests PRIVATE panel_test_support)
add_test(NAME resources.in_process COMMAND resources_tests)

add_executable(core_tests ${QUELVANE_CORE_TEST_SOURCES})
target_link_libraries(core_tests PRIVATE quelvane_core quelvane_warnings gtest gtest_main)
target_link_options(core_tests PRIVATE -static)
add_test(NAME core COMMAND core_tests)

# One in-process program per area; each links the panel and its resources.
foreach(area colour companions display settings sysinfo text)
    set(sources_companions companions/hotkey_page_test.cpp companions/hotkey_store_test.cpp
        companions/process_search_test.cpp companions/process_entry_points_test.cpp)
    set(sources_colour colour/colour_controls_test.cpp colour/curve_picture_test.cpp)
    set(sources_display display/mode_lists_test.cpp display/power_3d_controls_test.cpp)
    set(sources_settings settings/store_registry_test.cpp settings/dialog_items_test.cpp)
    set(sources_sysinfo sysinfo/system_info_page_test.cpp sysinfo/stalling_wmi.cpp sysinfo/sized_deletes.cpp)
    set(sources_text text/text_utilities_test.cpp)
    add_executable(${area}_tests ${sources_${area}} support/panel_test_main.cpp $<TARGET_OBJECTS:quelvane_resources>)
    target_link_libraries(${area}_tests PRIVATE panel_test_support)
    add_test(NAME ${area}.in_process COMMAND ${area}_tests)
endforeach()

# End to end: the built quelvane.exe, started and closed from another process.
add_library(panel_process STATIC support/panel_process.cpp)
target_compile_definitions(panel_process PUBLIC UNICODE _UNICODE)
target_include_directories(panel_process PUBLIC ${CMAKE_SOURCE_DIR} PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(panel_process PRIVATE quelvane_warnings)

add_executable(app_end_to_end_tests app/single_instance_test.cpp)
target_link_libraries(app_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_link_options(app_end_to_end_tests PRIVATE -static)
add_dependencies(app_end_to_end_tests quelvane)
add_test(NAME app.end_to_end COMMAND app_end_to_end_tests)

# End-to-end programs that seed the prefix's driver store and run the stand-in programs.
foreach(program commit_end_to_end:commit_end_to_end bad_input_end_to_end:bad_input_matrix faults_end_to_end:faults)
    string(REPLACE ":" ";" parts ${program})
    list(GET parts 0 source)
    list(GET parts 1 name)
    add_executable(app_${source}_tests app/${source}_test.cpp)
    target_link_libraries(app_${source}_tests PRIVATE panel_process panel_test_support gtest_main)
    add_dependencies(app_${source}_tests quelvane zevad zivezavo dadizoda)
    add_test(NAME app.${name} COMMAND app_${source}_tests)
endforeach()

# Messages of the private ranges with junk parameters, posted from another process.
add_executable(app_private_messages_end_to_end_tests app/private_messages_end_to_end_test.cpp)
target_link_libraries(app_private_messages_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_link_options(app_private_messages_end_to_end_tests PRIVATE -static)
add_dependencies(app_private_messages_end_to_end_tests quelvane)
add_test(NAME app.private_messages COMMAND app_private_messages_end_to_end_tests)
set_tests_properties(app.private_messages PROPERTIES RUN_SERIAL TRUE)

add_executable(app_visit_site_end_to_end_tests app/visit_site_end_to_end_test.cpp)
target_link_libraries(app_visit_site_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_link_options(app_visit_site_end_to_end_tests PRIVATE -static)
add_dependencies(app_visit_site_end_to_end_tests quelvane browser_standin)
add_test(NAME app.visit_site COMMAND app_visit_site_end_to_end_tests)

# Each face a panel process of its own, measured from a process started after it with the same face.
add_executable(app_texts_whole_end_to_end_tests app/texts_whole_end_to_end_test.cpp $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(app_texts_whole_end_to_end_tests PRIVATE panel_process panel_test_support)
target_link_options(app_texts_whole_end_to_end_tests PRIVATE -municode)
add_dependencies(app_texts_whole_end_to_end_tests quelvane)
add_test(NAME app.texts_whole COMMAND app_texts_whole_end_to_end_tests)
set_tests_properties(app.texts_whole PROPERTIES ENVIRONMENT LC_ALL=en_US.UTF-8)

# A WMI locator that never connects, in place of Wine's for one panel: its close with the system
# information read hanging. Wine takes the native file only where wbemprox=n is in force.
add_library(blocking_wmi_locator SHARED fixtures/blocking_wmi_locator.cpp)
set_target_properties(blocking_wmi_locator PROPERTIES PREFIX "")
target_include_directories(blocking_wmi_locator PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(blocking_wmi_locator PRIVATE ole32 uuid wbemuuid quelvane_warnings)
# COM finds DllGetClassObject by its plain name; the x86 linker would add "@12" to a stdcall export.
target_link_options(blocking_wmi_locator PRIVATE -static -Wl,--kill-at)
add_executable(sysinfo_close_end_to_end_tests sysinfo/close_end_to_end_test.cpp)
target_link_libraries(sysinfo_close_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_link_options(sysinfo_close_end_to_end_tests PRIVATE -static)
add_dependencies(sysinfo_close_end_to_end_tests quelvane blocking_wmi_locator)
add_test(NAME sysinfo.close_end_to_end COMMAND sysinfo_close_end_to_end_tests)
set_tests_properties(sysinfo.close_end_to_end PROPERTIES ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml=\\;wbemprox=n")

add_test(NAME sysinfo.no_exit_destructors
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP}
            "-DOBJECTS=$<JOIN:$<FILTER:$<TARGET_OBJECTS:quelvane_win>;$<TARGET_OBJECTS:quelvane_core>,INCLUDE,/sysinfo/>,|>"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/sysinfo/no_exit_destructors.cmake)

add_executable(app_start_language_tests app/start_language_test.cpp)
target_link_libraries(app_start_language_tests PRIVATE panel_process gtest quelvane_warnings)
target_link_options(app_start_language_tests PRIVATE -static)
add_dependencies(app_start_language_tests quelvane)
# Wine takes the user locale from LC_ALL when a program starts.
add_test(NAME app.start_language.japanese COMMAND app_start_language_tests ja)
add_test(NAME app.start_language.english COMMAND app_start_language_tests en)
set_tests_properties(app.start_language.japanese PROPERTIES ENVIRONMENT LC_ALL=ja_JP.UTF-8)
set_tests_properties(app.start_language.english PROPERTIES ENVIRONMENT LC_ALL=en_US.UTF-8)
# One panel at a time: the end-to-end programs start the real exe, whose mutex is session-wide.
set_tests_properties(app.end_to_end app.commit_end_to_end app.bad_input_matrix app.faults app.start_language.japanese app.start_language.english
    app.visit_site app.texts_whole sysinfo.close_end_to_end PROPERTIES RUN_SERIAL TRUE)
# The matrix starts the panel some three hundred times: left out of the short loop (ctest -LE slow).
set_tests_properties(app.bad_input_matrix PROPERTIES LABELS slow)
# The stand-in driver programs are found by name across the session: one test program at a time.
set_tests_properties(app.in_process companions.in_process sysinfo.in_process PROPERTIES RESOURCE_LOCK standins)

add_test(NAME resources.imports_only_system_dlls
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=$<TARGET_FILE:quelvane>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/imports_only_system_dlls.cmake)

# Canaries and fortification on every object of the panel's own code, as compiled, and the
# canary's routine in the exe as linked (bin/quelvane.exe, before any stripping).
set(product_sources "")
foreach(product quelvane_core quelvane_win quelvane)
    get_target_property(sources ${product} SOURCES)
    get_target_property(source_dir ${product} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
            get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
            list(APPEND product_sources ${source})
        endif()
    endforeach()
endforeach()
string(REPLACE ";" "|" product_sources "${product_sources}")
add_test(NAME release.hardened_build
    COMMAND ${CMAKE_COMMAND} -DCOMPILE_COMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json
            -DSOURCES=${product_sources} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=$<TARGET_FILE:quelvane>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/hardened_build.cmake)

# The panel's Windows code through clang for the same target, with the mingw headers.
find_program(QUELVANE_CLANG clang++)
if(QUELVANE_CLANG)
    get_target_property(panel_sources quelvane_win SOURCES)
    set(clang_sources ${panel_sources} ${CMAKE_SOURCE_DIR}/app/main.cpp)
    set(clang_flags -nostdinc++ -DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601
                    -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated)
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        if(dir MATCHES "/c\\+\\+")
            list(APPEND clang_flags -isystem ${dir})
        endif()
    endforeach()
    string(REPLACE ";" " " clang_sources_text "${clang_sources}")
    string(REPLACE ";" " " clang_flags_text "${clang_flags}")
    add_test(NAME static.clang_mingw
        COMMAND ${CMAKE_COMMAND} -DCLANG=${QUELVANE_CLANG} -DTARGET=${QUELVANE_MINGW_TRIPLE}
                "-DSOURCES=${clang_sources_text}" "-DFLAGS=${clang_flags_text}"
                -P ${CMAKE_CURRENT_SOURCE_DIR}/static/clang_mingw.cmake)
endif()

# The release zip as a user unpacks it: its contents, the exe's imports and its resources.
set(release_unpacked ${CMAKE_BINARY_DIR}/release-unpacked)
add_test(NAME release.unpack
    COMMAND ${CMAKE_COMMAND} -DZIP=${QUELVANE_PACKAGE_ZIP} -DNAME=${QUELVANE_PACKAGE_NAME} -DUNPACK_DIR=${release_unpacked}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/release_package.cmake)
add_test(NAME release.imports_only_system_dlls
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/imports_only_system_dlls.cmake)
add_executable(release_resources_tests resources/release_resources_test.cpp)
target_include_directories(release_resources_tests PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(release_resources_tests PRIVATE UNICODE _UNICODE)
target_link_libraries(release_resources_tests PRIVATE gtest version quelvane_warnings)
target_link_options(release_resources_tests PRIVATE -static -municode)
add_test(NAME release.resources
    COMMAND release_resources_tests Z:${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe)
set_tests_properties(release.unpack PROPERTIES FIXTURES_SETUP release_unpacked)
set_tests_properties(release.imports_only_system_dlls release.resources PROPERTIES FIXTURES_REQUIRED release_unpacked)

# The released exe's header flags: ASLR, DEP and terminal-server aware on both builds (the last so
# that Windows reports the real Windows directory on a Remote Desktop server), high-entropy
# addresses on x64.
set(header_flags DYNAMIC_BASE,NX_COMPAT,TERMINAL_SERVER_AWARE)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    string(APPEND header_flags ,HIGH_ENTROPY_VA)
endif()
add_test(NAME release.header_flags
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe
            -DFLAGS=${header_flags} -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/header_flags.cmake)
set_tests_properties(release.header_flags PROPERTIES FIXTURES_REQUIRED release_unpacked)

# The checksums file beside the release zips, checked the way a user checks a download.
find_program(QUELVANE_SHA256SUM sha256sum REQUIRED)
add_test(NAME release.checksums
    COMMAND ${CMAKE_COMMAND} -DSHA256SUM=${QUELVANE_SHA256SUM} -DRELEASE_DIR=${QUELVANE_RELEASE_DIR}
            -DSUMS_NAME=${QUELVANE_CHECKSUMS_NAME} -DZIP=${QUELVANE_PACKAGE_ZIP} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/release_checksums.cmake)

include(resources/release_tests.cmake)
