# Makes the release zip from the linked exe: a stripped copy of the exe (no debug sections, no
# symbol table), its load configuration entered in its header (pe_load_config.py), padded to a
# length a signature can follow as it is (pe_align.py), beside the
# package's other FILES in PACKAGE_DIR/NAME, zipped by make_zip.py. The
# linked exe is left as the linker wrote it. strip writes the current time into the PE header
# unless SOURCE_DATE_EPOCH is set: it gets the commit's time, as do the zip's entries.
file(STRINGS ${EPOCH_FILE} epoch LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
set(folder ${PACKAGE_DIR}/${NAME})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${STRIP} --strip-all -o ${folder}/quelvane.exe ${EXE} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${STRIP} failed on ${EXE}")
endif()
# The load configuration's address, from the linked exe's symbols (x86 names carry a leading "_").
execute_process(COMMAND ${NM} --defined-only ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed OR NOT symbols MATCHES "(^|\n)([0-9a-fA-F]+) [Rr] _?_load_config_used\n")
    message(FATAL_ERROR "no _load_config_used in the symbols of ${EXE}")
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/pe_load_config.py ${folder}/quelvane.exe ${CMAKE_MATCH_2}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "pe_load_config.py failed on ${folder}/quelvane.exe")
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/pe_align.py ${folder}/quelvane.exe RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "pe_align.py failed on ${folder}/quelvane.exe")
endif()
file(COPY ${FILES} DESTINATION ${folder})
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_zip.py ${ZIP} ${PACKAGE_DIR} ${NAME} ${epoch}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "make_zip.py failed on ${folder}")
endif()
