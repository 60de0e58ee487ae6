# The Windows build: the panel's Win32 code, its resources and quelvane.exe.
enable_language(RC)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
configure_file(${CMAKE_SOURCE_DIR}/resources/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)

# The Win32 layer: every other source file of the panel's folders, the entry point apart.
file(GLOB quelvane_win_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/settings/*.cpp ${CMAKE_SOURCE_DIR}/display/*.cpp
    ${CMAKE_SOURCE_DIR}/colour/*.cpp ${CMAKE_SOURCE_DIR}/companions/*.cpp ${CMAKE_SOURCE_DIR}/sysinfo/*.cpp
    ${CMAKE_SOURCE_DIR}/text/*.cpp)
list(REMOVE_ITEM quelvane_win_sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(quelvane_win STATIC ${quelvane_win_sources})
target_compile_definitions(quelvane_win PUBLIC UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
target_link_libraries(quelvane_win
    PUBLIC quelvane_core comctl32 ole32 oleaut32 wbemuuid uuid version shell32 advapi32 gdi32 user32
    PRIVATE quelvane_warnings)
# A fully static exe: nothing but system DLLs at run time.
target_link_options(quelvane_win INTERFACE -static)

# Resources go into every exe that creates the dialogs (the panel and its in-process tests);
# an object library keeps them from being dropped as unreferenced archive members.
add_library(quelvane_resources OBJECT resources/quelvane.rc)
target_include_directories(quelvane_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/generated)
set_source_files_properties(resources/quelvane.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/quelvane.manifest;${CMAKE_SOURCE_DIR}/resources/icon/quelvane.ico")

add_executable(quelvane WIN32 app/main.cpp $<TARGET_OBJECTS:quelvane_resources>)
target_link_libraries(quelvane PRIVATE quelvane_win quelvane_warnings)
# Terminal-server aware: on a Remote Desktop server Windows would otherwise give an unaware
# program a per-user Windows directory.
target_link_options(quelvane PRIVATE -municode -Wl,--tsaware)

# The release package: the exe with the README, the licence and the usage notes, zipped as
# quelvane-<version>-win64.zip or -win32.zip. Name and version come from the project.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(QUELVANE_PACKAGE_ARCH win64)
else()
    set(QUELVANE_PACKAGE_ARCH win32)
endif()
set(QUELVANE_PACKAGE_NAME quelvane-${PROJECT_VERSION}-${QUELVANE_PACKAGE_ARCH})
set(QUELVANE_PACKAGE_ZIP ${CMAKE_BINARY_DIR}/${QUELVANE_PACKAGE_NAME}.zip)
set(package_files ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/docs/usage-en.txt
                  ${CMAKE_SOURCE_DIR}/docs/usage-ja.txt)
set(package_dir ${CMAKE_BINARY_DIR}/package/${QUELVANE_PACKAGE_NAME})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${QUELVANE_PACKAGE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quelvane> ${package_files} ${package_dir}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${QUELVANE_PACKAGE_ZIP} --format=zip ${QUELVANE_PACKAGE_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/package
    DEPENDS quelvane ${package_files}
    COMMENT "Packing ${QUELVANE_PACKAGE_NAME}.zip")

# The release folder: the zips side by side with quelvane-<version>-SHA256SUMS.txt. The presets
# point the x64 and x86 builds at the same folder, build/release; another build directory gathers
# a folder of its own. Run on every build, so a deleted folder or checksums file comes back.
set(QUELVANE_RELEASE_DIR ${CMAKE_BINARY_DIR}/release CACHE PATH "Folder that gathers the release zips and their checksums")
set(QUELVANE_CHECKSUMS_NAME quelvane-${PROJECT_VERSION}-SHA256SUMS.txt)
add_custom_target(release_package ALL
    COMMAND ${CMAKE_COMMAND} -DZIP=${QUELVANE_PACKAGE_ZIP} -DRELEASE_DIR=${QUELVANE_RELEASE_DIR}
            -DSUMS_NAME=${QUELVANE_CHECKSUMS_NAME} -P ${CMAKE_SOURCE_DIR}/cmake/release_folder.cmake
    DEPENDS ${QUELVANE_PACKAGE_ZIP} ${CMAKE_SOURCE_DIR}/cmake/release_folder.cmake
    VERBATIM)
