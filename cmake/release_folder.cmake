cmake_minimum_required(VERSION 3.21)  # IN_LIST
# Gathers a build's part of the release folder: copies its zip there, writes the build-information
# file BUILD_INFO_NAME (the installed versions of the Debian PACKAGES, one "<package> <version>" a
# line), updates the folder's SPDX document with its exe (make_spdx.py) and puts the lines of all
# three into the folder's checksums file, "<sha256>  <file name>" as sha256sum writes and
# `sha256sum -c` reads. The x64 and x86 builds share the folder: each replaces only the lines of the
# files it wrote, under a lock beside the folder, so the file lists every file the builds left
# there, whichever was built last; a line of another form is dropped.
file(MAKE_DIRECTORY ${RELEASE_DIR})
file(LOCK ${RELEASE_DIR}.lock GUARD PROCESS TIMEOUT 60)
get_filename_component(zip_name ${ZIP} NAME)
file(COPY_FILE ${ZIP} ${RELEASE_DIR}/${zip_name} ONLY_IF_DIFFERENT)

execute_process(COMMAND dpkg-query -W "-f=\${Package} \${Version}\n" ${PACKAGES}
                OUTPUT_VARIABLE installed ERROR_QUIET)
string(REGEX REPLACE "\n$" "" installed "${installed}")
string(REPLACE "\n" ";" installed "${installed}")
list(REMOVE_DUPLICATES installed)  # a package of two architectures (zlib1g) is one line
list(SORT installed)
list(JOIN installed "\n" build_info)
set(build_info "# The Debian packages this release was built with (dpkg-query -W).\n${build_info}\n")
set(build_info_path ${RELEASE_DIR}/${BUILD_INFO_NAME})
set(old_build_info "")
if(EXISTS ${build_info_path})
    file(READ ${build_info_path} old_build_info)
endif()
if(NOT build_info STREQUAL old_build_info)
    file(WRITE ${build_info_path} "${build_info}")
endif()
file(SHA256 ${build_info_path} build_info_hash)

execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_spdx.py ${RELEASE_DIR}/${SPDX_NAME} ${ARCH}
                        ${MAP} ${EXE} ${EXE_NAME} ${NOTICES} ${LICENSE} ${COMMIT_HEADER} ${EPOCH_FILE}
                        ${VERSION} ${SPDX_NAMESPACE} ${SOURCE_DIR} ${BINARY_DIR}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "make_spdx.py failed on ${RELEASE_DIR}/${SPDX_NAME}")
endif()

# Kept ordered by file name, so the file's content does not depend on which build ran first.
set(written ${zip_name} ${BUILD_INFO_NAME} ${SPDX_NAME})
set(keyed "")
foreach(name IN LISTS written)
    file(SHA256 ${RELEASE_DIR}/${name} hash)
    list(APPEND keyed "${name}|${hash}  ${name}")
endforeach()
set(sums ${RELEASE_DIR}/${SUMS_NAME})
if(EXISTS ${sums})
    file(STRINGS ${sums} lines)
    foreach(line IN LISTS lines)
        string(FIND "${line}" "  " separator)
        if(separator EQUAL -1)
            continue()
        endif()
        math(EXPR name_start "${separator} + 2")
        string(SUBSTRING "${line}" ${name_start} -1 name)
        if(NOT name IN_LIST written)
            list(APPEND keyed "${name}|${line}")
        endif()
    endforeach()
endif()
list(SORT keyed)
set(content "")
foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^[^|]*\\|" "" line "${entry}")
    string(APPEND content "${line}\n")
endforeach()

set(old_content "")
if(EXISTS ${sums})
    file(READ ${sums} old_content)
endif()
if(NOT content STREQUAL old_content)
    file(WRITE ${sums} "${content}")
    message(STATUS "${SUMS_NAME}: ${zip_name}, ${BUILD_INFO_NAME} and ${SPDX_NAME}")
endif()
