cmake_minimum_required(VERSION 3.21)  # IN_LIST
# The checksums file as a user checks a download with it: `sha256sum -c` in the release folder
# passes for every line, each line is "<hash>  <zip name>" for a zip of this version or the line of
# the build-information file BUILD_INFO_NAME, no file is listed twice, the build-information file
# is listed, and this build's line matches the zip that the other release tests unpack.
if(NOT EXISTS ${RELEASE_DIR}/${SUMS_NAME})
    message(FATAL_ERROR "no ${SUMS_NAME} in ${RELEASE_DIR}")
endif()
execute_process(COMMAND ${SHA256SUM} --check --strict ${SUMS_NAME} WORKING_DIRECTORY ${RELEASE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE checked ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "sha256sum -c ${SUMS_NAME} fails in ${RELEASE_DIR}:\n${checked}${errors}")
endif()
message(STATUS "sha256sum -c ${SUMS_NAME}:\n${checked}")

string(REPEAT "[0-9a-f]" 64 hex)
string(REPLACE "." "\\." version "${VERSION}")
string(REPLACE "." "\\." build_info "${BUILD_INFO_NAME}")
file(STRINGS ${RELEASE_DIR}/${SUMS_NAME} lines)
set(names "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^${hex}  (quelvane-${version}-win(32|64)\\.zip|${build_info})$")
        message(FATAL_ERROR "${SUMS_NAME}: not a line \"<sha256>  quelvane-${VERSION}-win64.zip\" or -win32.zip or ${BUILD_INFO_NAME}: \"${line}\"")
    endif()
    if(CMAKE_MATCH_1 IN_LIST names)
        message(FATAL_ERROR "${SUMS_NAME} lists ${CMAKE_MATCH_1} twice")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
endforeach()
if(NOT BUILD_INFO_NAME IN_LIST names)
    message(FATAL_ERROR "${SUMS_NAME} does not list ${BUILD_INFO_NAME}")
endif()

file(SHA256 ${ZIP} hash)
get_filename_component(zip_name ${ZIP} NAME)
if(NOT "${hash}  ${zip_name}" IN_LIST lines)
    message(FATAL_ERROR "${SUMS_NAME} lacks \"${hash}  ${zip_name}\", the line of ${ZIP}")
endif()
