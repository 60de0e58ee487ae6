# The Windows build: the panel's Win32 code, its resources and quelvane.exe.
enable_language(RC)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
configure_file(${CMAKE_SOURCE_DIR}/resources/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)

# The Win32 layer: every other source file of the panel's folders, the entry point and the load
# configuration apart.
file(GLOB quelvane_win_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/settings/*.cpp ${CMAKE_SOURCE_DIR}/display/*.cpp
    ${CMAKE_SOURCE_DIR}/colour/*.cpp ${CMAKE_SOURCE_DIR}/companions/*.cpp ${CMAKE_SOURCE_DIR}/sysinfo/*.cpp
    ${CMAKE_SOURCE_DIR}/text/*.cpp)
list(REMOVE_ITEM quelvane_win_sources ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/load_configuration.cpp)
add_library(quelvane_win STATIC ${quelvane_win_sources})
target_compile_definitions(quelvane_win PUBLIC UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
# The main dialog's caption, by which a start tells the running panel's window.
target_include_directories(quelvane_win PRIVATE ${CMAKE_BINARY_DIR}/generated)
# Only KnownDLLs are imported; COMCTL32 and VERSION are loaded at run time, after the DLL search is
# restricted (app/common_controls, sysinfo/version_entry_points).
target_link_libraries(quelvane_win
    PUBLIC quelvane_core ole32 oleaut32 wbemuuid uuid shell32 advapi32 gdi32 user32
    PRIVATE quelvane_warnings)
# A fully static exe: nothing but system DLLs at run time.
target_link_options(quelvane_win INTERFACE -static)

# Resources go into every exe that creates the dialogs (the panel and its in-process tests);
# an object library keeps them from being dropped as unreferenced archive members.
add_library(quelvane_resources OBJECT resources/quelvane.rc)
target_include_directories(quelvane_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/generated)
set_source_files_properties(resources/quelvane.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/quelvane.manifest;${CMAKE_SOURCE_DIR}/resources/icon/quelvane.ico")

# The load configuration is the exe's alone: nothing refers to it, so it is no archive member.
add_executable(quelvane WIN32 app/main.cpp app/load_configuration.cpp $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(quelvane PRIVATE quelvane_win quelvane_warnings)
# Terminal-server aware: on a Remote Desktop server Windows would otherwise give an unaware
# program a per-user Windows directory.
target_link_options(quelvane PRIVATE -municode -Wl,--tsaware)

# The release package, its checksums and what ties the exe to its commit.
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
