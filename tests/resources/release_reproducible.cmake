# Builds the release package a second time, clean, from the same sources into REBUILD_DIR, with
# another clock zone, and compares it with the first build byte for byte: the linked exe, every
# file of the package folder (the stripped exe among them), the zip and the zip's line in the
# checksums file. A difference names the file and its first differing byte.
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
foreach(file bin/quelvane.exe ${packaged} ${NAME}.zip)
    if(NOT EXISTS ${REBUILD_DIR}/${file})
        message(FATAL_ERROR "the second build made no ${file}")
    endif()
    execute_process(COMMAND ${CMP} ${BINARY_DIR}/${file} ${REBUILD_DIR}/${file}
                    OUTPUT_VARIABLE difference ERROR_VARIABLE difference RESULT_VARIABLE result)
    if(result EQUAL 0)
        message(STATUS "same bytes: ${file}")
    elseif(difference MATCHES "differ: (byte|char) ([0-9]+)")
        math(EXPR offset "${CMAKE_MATCH_2} - 1")
        math(EXPR offset_hex "${offset}" OUTPUT_FORMAT HEXADECIMAL)
        list(APPEND differing "${file} first differs at offset ${offset} (${offset_hex})")
    else()
        string(STRIP "${difference}" difference)
        list(APPEND differing "${file}: ${difference}")
    endif()
endforeach()

foreach(dir IN ITEMS ${RELEASE_DIR} ${REBUILD_DIR}/release)
    file(STRINGS ${dir}/${SUMS_NAME} lines REGEX "  ${NAME}\\.zip$")
    list(APPEND sums_lines "${lines}")
endforeach()
list(GET sums_lines 0 first_line)
list(GET sums_lines 1 second_line)
if(NOT first_line STREQUAL second_line)
    list(APPEND differing "${SUMS_NAME}: \"${first_line}\" against \"${second_line}\"")
endif()

if(differing)
    string(REPLACE ";" "\n  " differing "${differing}")
    message(FATAL_ERROR "two builds of the same sources differ:\n  ${differing}")
endif()
message(STATUS "${SUMS_NAME}: ${first_line}")
