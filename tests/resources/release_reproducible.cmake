# Builds the release package a second time, clean, from the same sources into REBUILD_DIR, with
# another clock zone, and compares it with the first build byte for byte: the linked exe, every
# file of the package folder (the stripped exe among them), the zip, the SPDX document and their
# lines in the checksums file. The second build's release folder starts with the first's document,
# in which it replaces the part of its own exe, as a build beside the other architecture's does: the
# part of the other exe is kept as it was and its own part comes out the same. A difference names
# the file and its first differing byte.
file(REMOVE_RECURSE ${REBUILD_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=Pacific/Kiritimati
            ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${REBUILD_DIR} -G ${GENERATOR}
            -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
            -DQUELVANE_WARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS} -DQUELVANE_RELEASE_DIR=${REBUILD_DIR}/release
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "configuring the second build in ${REBUILD_DIR} failed")
endif()
file(MAKE_DIRECTORY ${REBUILD_DIR}/release)
file(COPY_FILE ${RELEASE_DIR}/${SPDX_NAME} ${REBUILD_DIR}/release/${SPDX_NAME})
file(COPY_FILE ${RELEASE_DIR}/${SPDX_NAME} ${REBUILD_DIR}/${SPDX_NAME}.first)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=Pacific/Kiritimati
            ${CMAKE_COMMAND} --build ${REBUILD_DIR} --target release_package --parallel 2
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the second build failed:\n${log}")
endif()

file(GLOB packaged RELATIVE ${BINARY_DIR} ${BINARY_DIR}/package/${NAME}/*)
if(NOT packaged)
    message(FATAL_ERROR "no package folder ${BINARY_DIR}/package/${NAME}")
endif()
set(differing "")
function(compare first second label)
    if(NOT EXISTS ${second})
        message(FATAL_ERROR "the second build made no ${label}")
    endif()
    execute_process(COMMAND ${CMP} ${first} ${second}
                    OUTPUT_VARIABLE difference ERROR_VARIABLE difference RESULT_VARIABLE result)
    if(result EQUAL 0)
        message(STATUS "same bytes: ${label}")
    elseif(difference MATCHES "differ: (byte|char) ([0-9]+)")
        math(EXPR offset "${CMAKE_MATCH_2} - 1")
        math(EXPR offset_hex "${offset}" OUTPUT_FORMAT HEXADECIMAL)
        list(APPEND differing "${label} first differs at offset ${offset} (${offset_hex})")
    else()
        string(STRIP "${difference}" difference)
        list(APPEND differing "${label}: ${difference}")
    endif()
    set(differing "${differing}" PARENT_SCOPE)
endfunction()
foreach(file bin/quelvane.exe ${packaged} ${NAME}.zip)
    compare(${BINARY_DIR}/${file} ${REBUILD_DIR}/${file} ${file})
endforeach()
compare(${REBUILD_DIR}/${SPDX_NAME}.first ${REBUILD_DIR}/release/${SPDX_NAME} ${SPDX_NAME})

foreach(name IN ITEMS ${NAME}.zip ${SPDX_NAME})
    set(sums_lines "")
    foreach(dir IN ITEMS ${RELEASE_DIR} ${REBUILD_DIR}/release)
        file(STRINGS ${dir}/${SUMS_NAME} lines REGEX "  ${name}$")
        list(APPEND sums_lines "${lines}")
    endforeach()
    list(GET sums_lines 0 first_line)
    list(GET sums_lines 1 second_line)
    if(NOT first_line STREQUAL second_line)
        list(APPEND differing "${SUMS_NAME}: \"${first_line}\" against \"${second_line}\"")
    endif()
    list(APPEND shown "${first_line}")
endforeach()

if(differing)
    string(REPLACE ";" "\n  " differing "${differing}")
    message(FATAL_ERROR "two builds of the same sources differ:\n  ${differing}")
endif()
string(REPLACE ";" "\n" shown "${shown}")
message(STATUS "${SUMS_NAME}:\n${shown}")
