# Fails when including the core header pulls in a stream header: stream
# output must cost nothing to those who do not use it.
# Usage: cmake -DCXX=... -DCXX_FLAGS=... -DSOURCE_DIR=... -DWORK_DIR=... -P include_check.cmake
file(WRITE "${WORK_DIR}/includes_only_nlogic.cpp" "#include \"nlogic/nlogic.hpp\"\n")
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
execute_process(COMMAND "${CXX}" ${flags} -std=c++20 -H -fsyntax-only "-I${SOURCE_DIR}/include" "${WORK_DIR}/includes_only_nlogic.cpp"
                RESULT_VARIABLE failed ERROR_VARIABLE included)
if(failed)
    message(FATAL_ERROR "the header does not compile on its own:\n${included}")
endif()
if(included MATCHES "[/\\\\](iostream|ostream|istream|sstream|fstream)[\r\n]")
    message(FATAL_ERROR "the core header includes <${CMAKE_MATCH_1}>:\n${included}")
endif()
