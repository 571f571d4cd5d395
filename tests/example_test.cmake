# Fails unless the example writes exactly the expected table.
# Usage: cmake -DPROGRAM=... [-DEMULATOR=...] -DCASE=default|mild [-DCRLF=ON] -DEXPECTED=... -P example_test.cmake
if(CASE STREQUAL "default")
    set(arguments)
else()
    set(arguments 21 55)
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${arguments} RESULT_VARIABLE failed OUTPUT_VARIABLE output)
if(failed)
    message(FATAL_ERROR "the example failed: ${failed}")
endif()
file(READ "${EXPECTED}" expected)
# A Windows program writes its text mode's line ends.
if(CRLF)
    string(REPLACE "\n" "\r\n" expected "${expected}")
endif()
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the example wrote\n${output}\ninstead of\n${expected}")
endif()
