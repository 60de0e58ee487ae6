# The release package: a stripped copy of quelvane.exe with the README, the licence, the
# third-party notices and the usage notes, zipped as quelvane-<version>-win64.zip or -win32.zip.
# Two builds of one commit give the same bytes, in any folder, at any time, by any account.
# Name and version come from the project.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The commit the exe is built from, refreshed on every build; the version resource shows it.
set(QUELVANE_COMMIT_HEADER ${CMAKE_BINARY_DIR}/generated/commit.h)
set(QUELVANE_SOURCE_EPOCH_FILE ${CMAKE_BINARY_DIR}/generated/source-date-epoch)
add_custom_target(quelvane_commit_id
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DHEADER=${QUELVANE_COMMIT_HEADER}
            -DEPOCH_FILE=${QUELVANE_SOURCE_EPOCH_FILE} -P ${CMAKE_CURRENT_LIST_DIR}/commit_id.cmake
    BYPRODUCTS ${QUELVANE_COMMIT_HEADER} ${QUELVANE_SOURCE_EPOCH_FILE}
    VERBATIM)
add_dependencies(quelvane_resources quelvane_commit_id)
set_property(SOURCE resources/quelvane.rc APPEND PROPERTY OBJECT_DEPENDS ${QUELVANE_COMMIT_HEADER})

# No link time in the PE header; the map names every archive member that goes into the exe, which
# the notices test checks against THIRD-PARTY-NOTICES.txt.
set(QUELVANE_LINK_MAP ${CMAKE_BINARY_DIR}/quelvane.map)
target_link_options(quelvane PRIVATE -Wl,--no-insert-timestamp -Wl,-Map=${QUELVANE_LINK_MAP})

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(QUELVANE_PACKAGE_ARCH win64)
else()
    set(QUELVANE_PACKAGE_ARCH win32)
endif()
set(QUELVANE_PACKAGE_NAME quelvane-${PROJECT_VERSION}-${QUELVANE_PACKAGE_ARCH})
set(QUELVANE_PACKAGE_ZIP ${CMAKE_BINARY_DIR}/${QUELVANE_PACKAGE_NAME}.zip)
set(package_files ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt
                  ${CMAKE_SOURCE_DIR}/docs/usage-en.txt ${CMAKE_SOURCE_DIR}/docs/usage-ja.txt)
# The shipped (stripped) exe is package/<name>/quelvane.exe; bin/quelvane.exe stays as linked.
set(QUELVANE_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${QUELVANE_PACKAGE_ZIP}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:quelvane> -DSTRIP=${CMAKE_STRIP} -DNM=${CMAKE_NM} "-DFILES=${package_files}"
            -DPACKAGE_DIR=${QUELVANE_PACKAGE_DIR} -DNAME=${QUELVANE_PACKAGE_NAME} -DZIP=${QUELVANE_PACKAGE_ZIP}
            -DEPOCH_FILE=${QUELVANE_SOURCE_EPOCH_FILE} -DPYTHON=${Python3_EXECUTABLE}
            -P ${CMAKE_CURRENT_LIST_DIR}/package_zip.cmake
    DEPENDS quelvane ${package_files} ${QUELVANE_SOURCE_EPOCH_FILE} ${CMAKE_CURRENT_LIST_DIR}/package_zip.cmake
            ${CMAKE_CURRENT_LIST_DIR}/make_zip.py ${CMAKE_CURRENT_LIST_DIR}/pe_align.py
            ${CMAKE_CURRENT_LIST_DIR}/pe_load_config.py
    COMMENT "Packing ${QUELVANE_PACKAGE_NAME}.zip"
    VERBATIM)

# The release folder: the zips side by side with quelvane-<version>-SHA256SUMS.txt and the SPDX
# document of both exes, quelvane-<version>.spdx.json. The presets point the x64 and x86 builds at
# the same folder, build/release; another build directory gathers a folder of its own. Run on every
# build, so a deleted folder, checksums file or document comes back.
set(QUELVANE_RELEASE_DIR ${CMAKE_BINARY_DIR}/release CACHE PATH "Folder that gathers the release zips and their checksums")
set(QUELVANE_CHECKSUMS_NAME quelvane-${PROJECT_VERSION}-SHA256SUMS.txt)
set(QUELVANE_SPDX_NAME quelvane-${PROJECT_VERSION}.spdx.json)
# Beside them, the Debian packages and versions of the toolchain that built them, so that a rebuild
# that differs can say which versions differ (scripts/verify-release.sh).
set(QUELVANE_BUILD_INFO_NAME quelvane-${PROJECT_VERSION}-BUILDINFO.txt)
set(QUELVANE_BUILD_PACKAGES
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix
    gcc-mingw-w64-x86-64-posix-runtime gcc-mingw-w64-i686-posix-runtime gcc-mingw-w64-base
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 mingw-w64-common mingw-w64-x86-64-dev mingw-w64-i686-dev
    cmake python3.11 zlib1g)
add_custom_target(release_package ALL
    COMMAND ${CMAKE_COMMAND} -DZIP=${QUELVANE_PACKAGE_ZIP} -DRELEASE_DIR=${QUELVANE_RELEASE_DIR}
            -DSUMS_NAME=${QUELVANE_CHECKSUMS_NAME} -DSPDX_NAME=${QUELVANE_SPDX_NAME} -DPYTHON=${Python3_EXECUTABLE}
            -DBUILD_INFO_NAME=${QUELVANE_BUILD_INFO_NAME} "-DPACKAGES=${QUELVANE_BUILD_PACKAGES}"
            -DARCH=${QUELVANE_PACKAGE_ARCH} -DMAP=${QUELVANE_LINK_MAP}
            -DEXE=${QUELVANE_PACKAGE_DIR}/${QUELVANE_PACKAGE_NAME}/quelvane.exe -DEXE_NAME=${QUELVANE_PACKAGE_NAME}/quelvane.exe
            -DNOTICES=${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt -DLICENSE=${CMAKE_SOURCE_DIR}/LICENSE
            -DCOMMIT_HEADER=${QUELVANE_COMMIT_HEADER} -DEPOCH_FILE=${QUELVANE_SOURCE_EPOCH_FILE}
            -DVERSION=${PROJECT_VERSION} -DSPDX_NAMESPACE=https://quelvane.example/spdx
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/release_folder.cmake
    DEPENDS ${QUELVANE_PACKAGE_ZIP} ${CMAKE_CURRENT_LIST_DIR}/release_folder.cmake ${CMAKE_CURRENT_LIST_DIR}/make_spdx.py
    VERBATIM)
