# Run on every build (not at configure time, so a new commit never ships the previous one's id):
# writes the commit the sources come from into HEADER and the commit's time, in seconds since
# 1970, into EPOCH_FILE. Each is rewritten only when its content changes, so an unchanged commit
# recompiles nothing. A tree with uncommitted changes, untracked files included (the build takes
# every source file of its folders), is marked "-dirty"; outside a git checkout the commit is
# "unknown" and the time 0.
set(commit unknown)
set(epoch 0)
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse HEAD
                OUTPUT_VARIABLE head RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT failed)
    set(commit ${head})
    execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    # Two builds may run at once (x64 and x86): neither may take the index lock.
    execute_process(COMMAND git --no-optional-locks -C ${SOURCE_DIR} status --porcelain
                    OUTPUT_VARIABLE changes RESULT_VARIABLE status_failed)
    if(status_failed OR NOT changes STREQUAL "")
        string(APPEND commit -dirty)
    endif()
endif()

function(write_if_changed path content)
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${path} "${content}")
endfunction()

write_if_changed(${HEADER} "// Generated on every build by cmake/commit_id.cmake.
#pragma once
#define QUELVANE_COMMIT \"${commit}\"
#define QUELVANE_COMMIT_COMMENT \"Built from commit ${commit}\"
")
write_if_changed(${EPOCH_FILE} "${epoch}\n")
