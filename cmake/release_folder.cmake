# Copies a release zip into the release folder and puts its line into the folder's checksums file,
# "<sha256>  <zip name>" as sha256sum writes and `sha256sum -c` reads. The x64 and x86 builds share
# the folder: each replaces only the line of its own zip, under a lock beside the folder, so the
# file lists every zip the builds left there, whichever was built last; a line of another form is
# dropped.
file(MAKE_DIRECTORY ${RELEASE_DIR})
file(LOCK ${RELEASE_DIR}.lock GUARD PROCESS TIMEOUT 60)
get_filename_component(zip_name ${ZIP} NAME)
file(COPY_FILE ${ZIP} ${RELEASE_DIR}/${zip_name} ONLY_IF_DIFFERENT)
file(SHA256 ${RELEASE_DIR}/${zip_name} hash)

# Kept ordered by zip name, so the file's content does not depend on which build ran first.
set(keyed "${zip_name}|${hash}  ${zip_name}")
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
        if(NOT name STREQUAL zip_name)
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
    message(STATUS "${SUMS_NAME}: ${hash}  ${zip_name}")
endif()
