# Compiles every Windows source of the panel with clang for the mingw target, against mingw's own
# headers and libstdc++, and fails on any warning: a second compiler's view of the same code.
separate_arguments(sources NATIVE_COMMAND "${SOURCES}")
separate_arguments(flags NATIVE_COMMAND "${FLAGS}")
set(failed "")
foreach(source IN LISTS sources)
    execute_process(
        COMMAND ${CLANG} --target=${TARGET} -fsyntax-only -std=c++17 -Wall -Wextra -Werror ${flags} ${source}
        RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
    if(NOT result EQUAL 0 OR errors)
        message("${errors}${output}")
        list(APPEND failed ${source})
    endif()
endforeach()
list(LENGTH sources count)
if(failed)
    message(FATAL_ERROR "clang (${TARGET}) warns on: ${failed}")
endif()
message(STATUS "clang (${TARGET}): ${count} files without a warning")
