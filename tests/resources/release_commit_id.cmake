# cmake/commit_id.cmake in a scratch repository: a clean tree names its commit and the commit's
# time, a changed or an untracked file marks it "-dirty", a new commit replaces the id, a run
# with nothing new leaves the files untouched (so nothing recompiles), and outside a checkout the
# commit is "unknown". Then this build's own header, written during the build, names the commit
# the sources are at now.
set(repo ${WORK_DIR}/repo)
set(header ${WORK_DIR}/commit.h)
set(epoch_file ${WORK_DIR}/source-date-epoch)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${repo})

function(git)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_COMMITTER_DATE=@1700000000 GIT_AUTHOR_DATE=@1700000000
                            ${GIT} -C ${repo} -c user.name=test -c user.email=test@example.invalid ${ARGN}
                    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "git ${ARGN} failed")
    endif()
endfunction()
function(head out)
    execute_process(COMMAND ${GIT} -C ${repo} rev-parse HEAD OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} ${id} PARENT_SCOPE)
endfunction()
function(expect case commit epoch)
    # The ceiling keeps git from finding the checkout this build folder sits in.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_CEILING_DIRECTORIES=${WORK_DIR}
                            ${CMAKE_COMMAND} -DSOURCE_DIR=${repo} -DHEADER=${header} -DEPOCH_FILE=${epoch_file}
                            -P ${COMMIT_SCRIPT} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${case}: commit_id.cmake failed")
    endif()
    file(READ ${header} text)
    file(STRINGS ${epoch_file} written_epoch)
    if(NOT text MATCHES "#define QUELVANE_COMMIT \"${commit}\"\n"
       OR NOT text MATCHES "#define QUELVANE_COMMIT_COMMENT \"Built from commit ${commit}\"\n"
       OR NOT written_epoch STREQUAL epoch)
        message(FATAL_ERROR "${case}: expected commit ${commit} at ${epoch}, got:\n${text}epoch ${written_epoch}")
    endif()
    message(STATUS "${case}: ${commit} at ${epoch}")
endfunction()

git(init -q)
file(WRITE ${repo}/a.txt "one\n")
git(add a.txt)
git(commit -q -m one)
head(first)
expect("clean tree" ${first} 1700000000)

execute_process(COMMAND touch -d @1000000000 ${header} ${epoch_file})
expect("nothing new" ${first} 1700000000)
file(TIMESTAMP ${header} header_time %s UTC)
file(TIMESTAMP ${epoch_file} epoch_time %s UTC)
if(NOT header_time EQUAL 1000000000 OR NOT epoch_time EQUAL 1000000000)
    message(FATAL_ERROR "nothing new: commit_id.cmake rewrote its unchanged files")
endif()

file(WRITE ${repo}/a.txt "two\n")
expect("changed file" ${first}-dirty 1700000000)
git(commit -q -a -m two)
head(second)
if(second STREQUAL first)
    message(FATAL_ERROR "the second commit has the first one's id")
endif()
expect("new commit" ${second} 1700000000)
file(WRITE ${repo}/new.cpp "\n")
expect("untracked file" ${second}-dirty 1700000000)

file(REMOVE_RECURSE ${repo}/.git)
expect("no checkout" unknown 0)

# This build's header against the sources as they are now.
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse HEAD OUTPUT_VARIABLE now OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${GIT} --no-optional-locks -C ${SOURCE_DIR} status --porcelain OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
    string(APPEND now -dirty)
endif()
file(READ ${BUILD_HEADER} built)
if(NOT built MATCHES "#define QUELVANE_COMMIT \"${now}\"\n")
    message(FATAL_ERROR "${BUILD_HEADER} does not name ${now}, the sources' commit now (build again):\n${built}")
endif()
message(STATUS "this build names ${now}")
