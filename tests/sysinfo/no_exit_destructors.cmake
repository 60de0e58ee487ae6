# The system information read's thread is never joined: at exit it may still be inside any code of
# sysinfo/ while the process runs its static destructors. So no object there registers one
# (a static std::wstring would, through atexit); constant arrays and plain records do not.
string(REPLACE "|" ";" objects "${OBJECTS}")
if(NOT objects)
    message(FATAL_ERROR "no objects of sysinfo/ given")
endif()
foreach(object IN LISTS objects)
    execute_process(COMMAND ${OBJDUMP} -t ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} failed on ${object}")
    endif()
    # An undefined symbol sits in section 0; x86 names carry a leading underscore.
    if(symbols MATCHES "\\(sec +0\\)[^\n]* _?(atexit|__cxa_atexit|_onexit)\n")
        message(FATAL_ERROR "${object} registers a destructor to run at exit (${CMAKE_MATCH_1})")
    endif()
    message(STATUS "no exit-time destructor: ${object}")
endforeach()
