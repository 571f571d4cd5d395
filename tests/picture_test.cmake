# Fails unless the program draws exactly the committed picture, and the
# picture is well-formed XML.
# Usage: cmake -DDRAW=... [-DEMULATOR=...] -DEXPECTED=... -DOUTPUT=... -DXMLLINT=... -P picture_test.cmake
execute_process(COMMAND ${EMULATOR} "${DRAW}" "${OUTPUT}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the drawing program failed: ${failed}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${OUTPUT}" RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}: run the program to redraw it")
endif()
if(NOT XMLLINT)
    message(FATAL_ERROR "xmllint not found (Debian package libxml2-utils): cannot check the XML")
endif()
execute_process(COMMAND "${XMLLINT}" --noout "${EXPECTED}" RESULT_VARIABLE malformed)
if(malformed)
    message(FATAL_ERROR "${EXPECTED} is not well-formed XML")
endif()
