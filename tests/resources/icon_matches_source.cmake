# The committed icon must be what the generator makes of its source today.
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/resources/icon/make_icon.py ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_icon.py failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${SOURCE_DIR}/resources/icon/quelvane.ico
                RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "resources/icon/quelvane.ico is stale: run python3 resources/icon/make_icon.py")
endif()
