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
add_executable(crashing_program WIN32 fixtures/crashing_program.cpp)
target_link_libraries(crashing_program PRIVATE quelvane_warnings)
target_link_options(crashing_program PRIVATE -static)
add_executable(mode_reader fixtures/mode_reader.cpp)
target_link_libraries(mode_reader PRIVATE quelvane_warnings)
target_link_options(mode_reader PRIVATE -static)
# Libraries planted beside the released exe under the names of two system libraries.
foreach(planted version uxtheme)
    add_library(planted_${planted} SHARED fixtures/planted_library.cpp)
    set_target_properties(planted_${planted} PROPERTIES PREFIX "")
    target_compile_definitions(planted_${planted} PRIVATE PLANTED_NAME="${planted}.dll")
    target_link_libraries(planted_${planted} PRIVATE quelvane_warnings)
    # The exports by their plain names; the x86 linker would add "@8" to a stdcall one.
    target_link_options(planted_${planted} PRIVATE -static -Wl,--kill-at)
endforeach()
target_compile_definitions(planted_version PRIVATE PLANTED_VERSION_EXPORTS)
add_executable(panel_window fixtures/panel_window.cpp)
target_compile_definitions(panel_window PRIVATE UNICODE _UNICODE)
target_include_directories(panel_window PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_options(panel_window PRIVATE -static -municode)

# A long test program as several tests, each over one slice of its cases (GoogleTest's own
# sharding: case i of the program's list runs in slice i % shards), so that the slices run side by
# side; a failure still names its case, and "ctest -R name.03$" reruns one slice.
function(add_sliced_test name shards)
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        string(LENGTH "${index}" digits)
        set(slice ${index})
        if(shards GREATER 10 AND digits EQUAL 1)
            set(slice 0${index})
        endif()
        add_test(NAME ${name}.${slice} COMMAND ${ARGN})
        set_tests_properties(${name}.${slice} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# In-process tests: the panel's code and resources, driven with real messages.
add_library(panel_test_support STATIC support/scratch_registry.cpp support/panel_harness.cpp support/control_access.cpp
    support/store_seed.cpp support/standins.cpp support/demo_store.cpp support/process_resources.cpp
    support/mode_prompt_watch.cpp)
target_link_libraries(panel_test_support PUBLIC quelvane_win gtest quelvane_warnings)

add_executable(app_tests
    app/main_dialog_test.cpp
    app/entry_filter_test.cpp
    app/language_test.cpp
    app/control_refresh_test.cpp
    app/settings_load_test.cpp
    app/settings_commit_test.cpp
    app/commit_guard_test.cpp
    app/visit_site_test.cpp
    app/posted_pointer_filter_test.cpp
    app/store_follow_test.cpp
    app/commit_report_test.cpp
    app/window_icons_test.cpp
    app/per_user_hive_test.cpp
    support/panel_test_main.cpp
    $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(app_tests PRIVATE panel_test_support)
# Cases that ask for screen modes the display refuses or sets: on a dummy display of their own.
set(app_on_dummy_display CommitReportOfMode.*)
add_sliced_test(app.in_process 8 app_tests --gtest_filter=-${app_on_dummy_display})
add_test(NAME app.dummy_display COMMAND app_tests --gtest_filter=${app_on_dummy_display})
set_tests_properties(app.dummy_display PROPERTIES ENVIRONMENT QUELVANE_TEST_DUMMY_DISPLAY=1)

# The screen mode prompt on its own, at 100 % and at 150 %.
add_executable(app_mode_prompt_tests app/mode_prompt_test.cpp support/panel_test_main.cpp
    $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(app_mode_prompt_tests PRIVATE panel_test_support)
add_test(NAME app.mode_prompt COMMAND app_mode_prompt_tests)
add_test(NAME app.mode_prompt.144 COMMAND app_mode_prompt_tests)
set_tests_properties(app.mode_prompt.144 PROPERTIES
    ENVIRONMENT "QUELVANE_TEST_LOGPIXELS=144;QUELVANE_TEST_SCREEN=1920x1080x24")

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
    set(sources_display display/mode_lists_test.cpp display/mode_follow_test.cpp display/power_3d_controls_test.cpp)
    set(sources_settings settings/store_registry_test.cpp settings/dialog_items_test.cpp settings/text_fit_test.cpp)
    set(sources_sysinfo sysinfo/system_info_page_test.cpp sysinfo/stalling_wmi.cpp sysinfo/sized_deletes.cpp)
    set(sources_text text/text_utilities_test.cpp)
    # Programs that take a quarter of a minute or more, in slices.
    set(slices_colour 3)
    set(slices_companions 2)
    set(slices_sysinfo 2)
    add_executable(${area}_tests ${sources_${area}} support/panel_test_main.cpp $<TARGET_OBJECTS:quelvane_resources>)
    target_link_libraries(${area}_tests PRIVATE panel_test_support)
    if(area STREQUAL colour)
        # The picture's tests subclass the window: they call COMCTL32 themselves.
        target_link_libraries(${area}_tests PRIVATE comctl32)
    endif()
    if(area STREQUAL sysinfo)
        # The window's answer while a read hangs is judged in milliseconds: that case runs alone.
        set(window_bound SystemInfoPageTest.AReadThatHangsNeverBlocksTheWindow)
        add_sliced_test(sysinfo.in_process ${slices_sysinfo} sysinfo_tests --gtest_filter=-${window_bound})
        add_test(NAME sysinfo.window_bound COMMAND sysinfo_tests --gtest_filter=${window_bound})
        set_tests_properties(sysinfo.window_bound PROPERTIES RUN_SERIAL TRUE)
    elseif(area STREQUAL display)
        # Screen modes that change or are refused: on a dummy display of their own.
        add_test(NAME display.in_process COMMAND display_tests --gtest_filter=-ModeFollow.*)
        add_test(NAME display.mode_follow COMMAND display_tests --gtest_filter=ModeFollow.*)
        set_tests_properties(display.mode_follow PROPERTIES ENVIRONMENT QUELVANE_TEST_DUMMY_DISPLAY=1)
    elseif(slices_${area})
        add_sliced_test(${area}.in_process ${slices_${area}} ${area}_tests)
    else()
        add_test(NAME ${area}.in_process COMMAND ${area}_tests)
    endif()
endforeach()

# End to end: the built quelvane.exe, started and closed from another process.
add_library(panel_process STATIC support/panel_process.cpp support/session_report.cpp)
target_compile_definitions(panel_process PUBLIC UNICODE _UNICODE)
target_include_directories(panel_process PUBLIC ${CMAKE_SOURCE_DIR} PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(panel_process PRIVATE quelvane_warnings)

add_executable(app_end_to_end_tests app/single_instance_test.cpp)
target_link_libraries(app_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_include_directories(app_end_to_end_tests PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_options(app_end_to_end_tests PRIVATE -static)
add_dependencies(app_end_to_end_tests quelvane)
add_test(NAME app.end_to_end COMMAND app_end_to_end_tests)

# The DLL search at start-up, with and without SetDefaultDllDirectories, each in a process of its own:
# what one case loads stays loaded.
add_executable(app_library_search_tests app/library_search_test.cpp)
target_link_libraries(app_library_search_tests PRIVATE quelvane_win gtest gtest_main quelvane_warnings)
target_link_options(app_library_search_tests PRIVATE -static)
add_test(NAME app.library_search.restricted COMMAND app_library_search_tests
    --gtest_filter=LibrarySearch.WithSetDefaultDllDirectories*)
add_test(NAME app.library_search.preloaded COMMAND app_library_search_tests
    --gtest_filter=LibrarySearch.WithoutSetDefaultDllDirectories*)

# End-to-end programs that seed the prefix's driver store and run the stand-in programs.
foreach(program commit_end_to_end:commit_end_to_end bad_input_end_to_end:bad_input_matrix faults_end_to_end:faults)
    string(REPLACE ":" ";" parts ${program})
    list(GET parts 0 source)
    list(GET parts 1 name)
    add_executable(app_${source}_tests app/${source}_test.cpp)
    target_link_libraries(app_${source}_tests PRIVATE panel_process panel_test_support gtest_main)
    add_dependencies(app_${source}_tests quelvane zevad zivezavo dadizoda)
    if(name STREQUAL bad_input_matrix)
        # One slice for each stored value (nine shapes each) and one for the missing keys.
        add_sliced_test(app.${name} 32 app_${source}_tests)
    else()
        add_test(NAME app.${name} COMMAND app_${source}_tests)
    endif()
endforeach()

# A program that crashes on purpose, in the test prefix: over at once, with no debugger holding it.
add_executable(app_crash_end_to_end_tests app/crash_end_to_end_test.cpp)
target_link_libraries(app_crash_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_link_options(app_crash_end_to_end_tests PRIVATE -static)
add_dependencies(app_crash_end_to_end_tests crashing_program)
add_test(NAME app.crash_ends_at_once COMMAND app_crash_end_to_end_tests)

# A commit's waits watched from another process. The window's answers are judged in milliseconds:
# those cases run alone.
add_executable(app_commit_waits_end_to_end_tests app/commit_waits_end_to_end_test.cpp)
target_link_libraries(app_commit_waits_end_to_end_tests PRIVATE panel_process panel_test_support gtest_main)
add_dependencies(app_commit_waits_end_to_end_tests quelvane zevad zivezavo dadizoda)
add_test(NAME app.commit_waits COMMAND app_commit_waits_end_to_end_tests --gtest_filter=-CommitWaits.TheWindowStaysAlive*)
add_test(NAME app.commit_waits.alive COMMAND app_commit_waits_end_to_end_tests --gtest_filter=CommitWaits.TheWindowStaysAlive*)

# Messages of the private ranges with junk parameters, posted from another process.
add_executable(app_private_messages_end_to_end_tests app/private_messages_end_to_end_test.cpp)
target_link_libraries(app_private_messages_end_to_end_tests PRIVATE panel_process gtest gtest_main quelvane_warnings)
target_link_options(app_private_messages_end_to_end_tests PRIVATE -static)
add_dependencies(app_private_messages_end_to_end_tests quelvane)
add_test(NAME app.private_messages COMMAND app_private_messages_end_to_end_tests)

add_executable(app_visit_site_end_to_end_tests app/visit_site_end_to_end_test.cpp)
target_link_libraries(app_visit_site_end_to_end_tests PRIVATE panel_process gtest gtest_main ole32 uuid quelvane_warnings)
target_link_options(app_visit_site_end_to_end_tests PRIVATE -static)
add_dependencies(app_visit_site_end_to_end_tests quelvane browser_standin)
add_test(NAME app.visit_site COMMAND app_visit_site_end_to_end_tests --gtest_filter=-VisitSiteWithHungShell.*)
# The window's answers while the shell hangs are judged in milliseconds: that case runs alone.
add_test(NAME app.visit_site.hung_shell COMMAND app_visit_site_end_to_end_tests --gtest_filter=VisitSiteWithHungShell.*)

# Each face a panel process of its own, measured from a process started after it with the same face.
add_executable(app_texts_whole_end_to_end_tests app/texts_whole_end_to_end_test.cpp $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(app_texts_whole_end_to_end_tests PRIVATE panel_process panel_test_support comctl32)
target_link_options(app_texts_whole_end_to_end_tests PRIVATE -municode)
add_dependencies(app_texts_whole_end_to_end_tests quelvane)
# The texts, then the curve picture, at 100 % and at 125, 150 and 200 %, each scale in a prefix
# and on a screen of its own (the picture is read back from the screen, where no other test's
# window may cover it).
foreach(scale 96:1280x1024x24 120:1366x768x24 144:1920x1080x24 192:1920x1080x24)
    string(REPLACE ":" ";" parts ${scale})
    list(GET parts 0 dpi)
    list(GET parts 1 screen)
    set(suffix .${dpi})
    set(environment "LC_ALL=en_US.UTF-8;QUELVANE_TEST_LOGPIXELS=${dpi};QUELVANE_TEST_SCREEN=${screen}")
    if(dpi EQUAL 96)
        set(suffix "")
        set(environment "LC_ALL=en_US.UTF-8;QUELVANE_TEST_SCREEN=${screen}")
    endif()
    add_test(NAME app.texts_whole${suffix} COMMAND app_texts_whole_end_to_end_tests ${dpi} --gtest_filter=Faces/*)
    add_test(NAME app.curve_picture_on_screen${suffix} COMMAND app_texts_whole_end_to_end_tests ${dpi}
        --gtest_filter=OnTheDemoStore.*)
    foreach(test app.texts_whole${suffix} app.curve_picture_on_screen${suffix})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endforeach()

# WM_DPICHANGED: the panel rescaled in-process step by step, against the layout of a panel started
# at each scale, written by the same program run in a prefix of its own with that LogPixels.
add_executable(app_dpi_rescale_tests app/dpi_rescale_test.cpp $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(app_dpi_rescale_tests PRIVATE panel_test_support)
set(dpi_references ${CMAKE_BINARY_DIR}/dpi-references)
file(MAKE_DIRECTORY ${dpi_references})
foreach(dpi 120 144 192)
    add_test(NAME app.dpi_reference.${dpi} COMMAND app_dpi_rescale_tests reference Z:${dpi_references} ${dpi})
    set_tests_properties(app.dpi_reference.${dpi} PROPERTIES FIXTURES_SETUP dpi_references
        ENVIRONMENT "QUELVANE_TEST_LOGPIXELS=${dpi};QUELVANE_TEST_SCREEN=1920x1080x24")
endforeach()
# On the references' screen, alone on it: the window's size and its focus are part of what it checks.
add_test(NAME app.dpi_rescale COMMAND app_dpi_rescale_tests Z:${dpi_references})
set_tests_properties(app.dpi_rescale PROPERTIES FIXTURES_REQUIRED dpi_references
    ENVIRONMENT "QUELVANE_TEST_SCREEN=1920x1080x24")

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

# Screen modes changed from another program, set, kept, taken back and refused.
add_executable(display_mode_end_to_end_tests display/mode_end_to_end_test.cpp)
target_link_libraries(display_mode_end_to_end_tests PRIVATE panel_process panel_test_support gtest_main)
add_dependencies(display_mode_end_to_end_tests quelvane zevad zivezavo dadizoda mode_reader)
# The lists following another program's mode: on a virtual desktop, where every process of the
# prefix sees a change at once (on the dummy display a running process keeps the mode it last
# read). The prompt, its answers and a refused combination: on the dummy display.
add_test(NAME display.mode_end_to_end COMMAND display_mode_end_to_end_tests --gtest_filter=ModeEndToEnd.*)
set_tests_properties(display.mode_end_to_end PROPERTIES
    ENVIRONMENT "QUELVANE_TEST_DESKTOP=1280x1024;QUELVANE_TEST_SCREEN=1920x1080x24")
add_test(NAME display.mode_prompt_end_to_end COMMAND display_mode_end_to_end_tests --gtest_filter=ModePromptEndToEnd.*)
set_tests_properties(display.mode_prompt_end_to_end PROPERTIES ENVIRONMENT QUELVANE_TEST_DUMMY_DISPLAY=1)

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
# Each test runs in a Wine prefix of its own, made for it in the slot CTest gives it, so the
# panel's session-wide mutex, the driver store and the stand-ins found by name meet no other test's.
# The matrix starts the panel some three hundred times: left out of the short loop (ctest -LE slow).
get_property(matrix_slices DIRECTORY PROPERTY TESTS)
list(FILTER matrix_slices INCLUDE REGEX "^app\\.bad_input_matrix\\.")
set_tests_properties(${matrix_slices} PROPERTIES LABELS slow)
# Bounds in milliseconds that a loaded machine would break: the machine alone.
set_tests_properties(sysinfo.close_end_to_end app.visit_site.hung_shell app.commit_waits.alive PROPERTIES RUN_SERIAL TRUE)

add_test(NAME resources.imports_only_known_dlls
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=$<TARGET_FILE:quelvane>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/imports_only_known_dlls.cmake)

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
    set(clang_sources ${panel_sources} ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/load_configuration.cpp)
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
add_test(NAME release.imports_only_known_dlls
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/imports_only_known_dlls.cmake)
add_executable(release_resources_tests resources/release_resources_test.cpp)
target_include_directories(release_resources_tests PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(release_resources_tests PRIVATE UNICODE _UNICODE)
target_link_libraries(release_resources_tests PRIVATE gtest version quelvane_warnings)
target_link_options(release_resources_tests PRIVATE -static -municode)
add_test(NAME release.resources
    COMMAND release_resources_tests Z:${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe)
# The released exe started from a folder holding a planted version.dll and uxtheme.dll.
add_executable(release_planted_libraries_tests resources/planted_libraries_test.cpp)
target_link_libraries(release_planted_libraries_tests PRIVATE panel_process quelvane_win gtest quelvane_warnings)
target_link_options(release_planted_libraries_tests PRIVATE -static -municode)
add_dependencies(release_planted_libraries_tests planted_version planted_uxtheme)
add_test(NAME release.planted_libraries
    COMMAND release_planted_libraries_tests Z:${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe)
set_tests_properties(release.planted_libraries PROPERTIES FIXTURES_REQUIRED release_unpacked)
set_tests_properties(release.unpack PROPERTIES FIXTURES_SETUP release_unpacked)
set_tests_properties(release.imports_only_known_dlls release.resources PROPERTIES FIXTURES_REQUIRED release_unpacked)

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
add_test(NAME release.load_configuration
    COMMAND ${CMAKE_COMMAND} -DEXE=${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/load_configuration.cmake)
set_tests_properties(release.header_flags release.load_configuration PROPERTIES FIXTURES_REQUIRED release_unpacked)

# The checksums file of the release folder, checked the way a user checks a download.
find_program(QUELVANE_SHA256SUM sha256sum REQUIRED)
add_test(NAME release.checksums
    COMMAND ${CMAKE_COMMAND} -DSHA256SUM=${QUELVANE_SHA256SUM} -DRELEASE_DIR=${QUELVANE_RELEASE_DIR}
            -DSUMS_NAME=${QUELVANE_CHECKSUMS_NAME} -DSPDX_NAME=${QUELVANE_SPDX_NAME} -DZIP=${QUELVANE_PACKAGE_ZIP}
            -DVERSION=${PROJECT_VERSION} -DBUILD_INFO_NAME=${QUELVANE_BUILD_INFO_NAME}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/resources/release_checksums.cmake)

include(resources/release_tests.cmake)

# Last, so that it reaches every test above. A test that hangs fails after ten minutes (the longest
# takes about one here, some four on two cores) instead of holding the run for CTest's default 25.
get_property(windows_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${windows_tests} PROPERTIES RESOURCE_GROUPS prefixes:1 TIMEOUT 600)
