# Release tests: the shipped exe stripped, its notices and the SPDX document against the linker's
# map, the commit it names, a second build of the package giving the same bytes, and the package
# signed.
set(release_exe ${release_unpacked}/${QUELVANE_PACKAGE_NAME}/quelvane.exe)
add_test(NAME release.stripped
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUELVANE_OBJDUMP} -DEXE=${release_exe}
            -P ${CMAKE_CURRENT_LIST_DIR}/release_stripped.cmake)
add_test(NAME release.notices
    COMMAND ${CMAKE_COMMAND} -DMAP=${QUELVANE_LINK_MAP} -DNOTICES=${release_unpacked}/${QUELVANE_PACKAGE_NAME}/THIRD-PARTY-NOTICES.txt
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/release_notices.cmake)
# The release folder's SPDX document against the same map and the exe as the zip holds it.
find_program(QUELVANE_DPKG_QUERY dpkg-query REQUIRED)
add_test(NAME release.spdx
    COMMAND ${CMAKE_COMMAND} -DDOCUMENT=${QUELVANE_RELEASE_DIR}/${QUELVANE_SPDX_NAME} -DARCH=${QUELVANE_PACKAGE_ARCH}
            -DNAME=${QUELVANE_PACKAGE_NAME} -DEXE=${release_exe} -DMAP=${QUELVANE_LINK_MAP}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR} -DEPOCH_FILE=${QUELVANE_SOURCE_EPOCH_FILE}
            -DCOMMIT_HEADER=${QUELVANE_COMMIT_HEADER} -DDPKG_QUERY=${QUELVANE_DPKG_QUERY}
            -P ${CMAKE_CURRENT_LIST_DIR}/release_spdx.cmake)
set_tests_properties(release.stripped release.notices release.spdx PROPERTIES FIXTURES_REQUIRED release_unpacked)

find_program(QUELVANE_GIT git REQUIRED)
add_test(NAME release.commit_id
    COMMAND ${CMAKE_COMMAND} -DGIT=${QUELVANE_GIT} -DCOMMIT_SCRIPT=${CMAKE_SOURCE_DIR}/cmake/commit_id.cmake
            -DWORK_DIR=${CMAKE_BINARY_DIR}/commit-id-test -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DBUILD_HEADER=${QUELVANE_COMMIT_HEADER} -P ${CMAKE_CURRENT_LIST_DIR}/release_commit_id.cmake)

# A clean second build of the package (some half a minute of the cross compiler on two cores).
find_program(QUELVANE_CMP cmp REQUIRED)
add_test(NAME release.reproducible
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -DREBUILD_DIR=${CMAKE_BINARY_DIR}/rebuild -DGENERATOR=${CMAKE_GENERATOR}
            -DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE} -DBUILD_TYPE=${CMAKE_BUILD_TYPE} -DWARNINGS_AS_ERRORS=${QUELVANE_WARNINGS_AS_ERRORS}
            -DCMP=${QUELVANE_CMP}
            -DNAME=${QUELVANE_PACKAGE_NAME} -DRELEASE_DIR=${QUELVANE_RELEASE_DIR} -DSUMS_NAME=${QUELVANE_CHECKSUMS_NAME}
            -DSPDX_NAME=${QUELVANE_SPDX_NAME}
            -P ${CMAKE_CURRENT_LIST_DIR}/release_reproducible.cmake)
# The resources test reads the commit this build wrote.
add_dependencies(release_resources_tests quelvane_commit_id)

# The package signed with a throwaway certificate (scripts/sign-release.sh), from a PKCS#12 file and
# from a softhsm2 token; the signed exe then started under Wine.
set(signing_dir ${CMAKE_BINARY_DIR}/signing-test)
add_test(NAME release.signed
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/release_signed_test.py ${CMAKE_SOURCE_DIR}
            ${QUELVANE_PACKAGE_ZIP} ${signing_dir})
add_executable(release_signed_start_tests resources/signed_start_test.cpp)
target_link_libraries(release_signed_start_tests PRIVATE panel_process gtest wintrust quelvane_warnings)
target_link_options(release_signed_start_tests PRIVATE -static -municode)
add_test(NAME release.signed_starts COMMAND release_signed_start_tests Z:${signing_dir}/signed-exe/quelvane.exe)
set_tests_properties(release.signed PROPERTIES FIXTURES_SETUP release_signed)
set_tests_properties(release.signed_starts PROPERTIES FIXTURES_REQUIRED release_signed)

# scripts/verify-release.sh: zips it must refuse, then (label slow: three clean builds of the
# package) a release of the sources as they are, passing signed and unsigned, failing with one byte
# changed. The script treats both builds alike, and release.reproducible already rebuilds each: the
# x64 build alone runs the rebuild, so that the whole test command does not pay for it twice.
add_test(NAME release.verify_refuses
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/release_verify_test.py refusals ${CMAKE_SOURCE_DIR}
            ${QUELVANE_PACKAGE_ARCH} ${CMAKE_BINARY_DIR}/verify-refusals)
if(QUELVANE_PACKAGE_ARCH STREQUAL win64)
    add_test(NAME release.verify
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/release_verify_test.py rebuild ${CMAKE_SOURCE_DIR}
                ${QUELVANE_PACKAGE_ARCH} ${CMAKE_BINARY_DIR}/verify-test)
    set_tests_properties(release.verify PROPERTIES LABELS slow)
endif()
