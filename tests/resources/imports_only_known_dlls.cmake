# quelvane.exe is linked statically, and its import table may name only KnownDLLs: Windows takes
# those from the system folder whatever the search order, while any other name is looked for in the
# exe's own folder first, before a line of the panel runs. The rest is loaded at run time, after the
# search is restricted. Names are compared without case (the x86 linker writes COMCTL32.DLL).
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
    message(FATAL_ERROR "no import table found in ${EXE}")
endif()
set(known advapi32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll)
foreach(line IN LISTS lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(TOLOWER "${dll}" dll)
    list(FIND known "${dll}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${EXE} imports ${dll}, which is not a KnownDLL")
    endif()
    message(STATUS "imports ${dll}")
endforeach()
