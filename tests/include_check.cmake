# SPDX-License-Identifier: BSL-1.0
# Copyright 2026 The nlogic developers

# Fails when including the core header pulls in formatting or stream
# machinery: it must cost nothing to those who do not use it.  First proves
# that the check sees each such header the standard library has, so that a
# check blind to one cannot pass.
# Usage: cmake -DCXX=... -DCXX_FLAGS=... -DSTANDARD=17|20 -DSOURCE_DIR=... -DWORK_DIR=...
#              -P include_check.cmake
cmake_minimum_required(VERSION 3.18...3.28)
set(forbidden ios iostream istream ostream streambuf sstream fstream iomanip locale format
    syncstream spanstream print)
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The headers a source file opens, as the compiler lists them (-H).
function(included_headers source)
    execute_process(COMMAND "${CXX}" ${flags} -std=c++${STANDARD} -H -fsyntax-only "-I${SOURCE_DIR}/include" "${source}"
                    RESULT_VARIABLE failed ERROR_VARIABLE listing)
    if(failed)
        message(FATAL_ERROR "${source} does not compile:\n${listing}")
    endif()
    set(listing "${listing}" PARENT_SCOPE)
endfunction()

function(forbidden_in listing)
    set(found "")
    foreach(name IN LISTS forbidden)
        if(listing MATCHES "[/\\\\]${name}[\r\n]")
            list(APPEND found "<${name}>")
        endif()
    endforeach()
    set(found "${found}" PARENT_SCOPE)
endfunction()

# Which of them this standard library has, then a file that includes each.
set(presence_text "")
set(probe_text "")
foreach(name IN LISTS forbidden)
    string(APPEND presence_text "#if __has_include(<${name}>)\nhas <${name}>\n#endif\n")
    string(APPEND probe_text "#if __has_include(<${name}>)\n#include <${name}>\n#endif\n")
endforeach()
file(WRITE "${WORK_DIR}/forbidden_presence_cpp${STANDARD}.cpp" "${presence_text}")
execute_process(COMMAND "${CXX}" ${flags} -std=c++${STANDARD} -E -P "${WORK_DIR}/forbidden_presence_cpp${STANDARD}.cpp"
                RESULT_VARIABLE failed OUTPUT_VARIABLE presence)
if(failed)
    message(FATAL_ERROR "${CXX} cannot preprocess with __has_include")
endif()
string(REGEX MATCHALL "<[a-z]+>" present "${presence}")
file(WRITE "${WORK_DIR}/includes_every_forbidden_header_cpp${STANDARD}.cpp" "${probe_text}")
included_headers("${WORK_DIR}/includes_every_forbidden_header_cpp${STANDARD}.cpp")
forbidden_in("${listing}")
foreach(header IN LISTS present)
    if(NOT header IN_LIST found)
        message(FATAL_ERROR "the check does not see ${header} in:\n${listing}")
    endif()
endforeach()

# The standard headers the core includes, alone: what they bring in by
# themselves is the standard library's doing (libc++ keeps <locale> and <ios>
# behind <any> before C++20), not the core's.
# The core is nlogic.hpp and the library's headers it includes, at any depth.
set(core_headers "${SOURCE_DIR}/include/nlogic/nlogic.hpp")
set(baseline_text "")
set(next 0)
list(LENGTH core_headers count)
while(next LESS count)
    list(GET core_headers ${next} header)
    math(EXPR next "${next} + 1")
    file(STRINGS "${header}" lines REGEX "^#include ")
    foreach(line IN LISTS lines)
        if(line MATCHES "^#include <([a-z_]+)>")
            if(NOT CMAKE_MATCH_1 IN_LIST forbidden)
                string(APPEND baseline_text "#include <${CMAKE_MATCH_1}>\n")
            endif()
        elseif(line MATCHES "^#include <(nlogic/[^>]+)>" OR line MATCHES "^#include \"([^\"]+)\"")
            # A quoted name is found beside the including header, or under include/.
            get_filename_component(here "${header}" DIRECTORY)
            get_filename_component(included "${CMAKE_MATCH_1}" ABSOLUTE BASE_DIR "${here}")
            if(NOT EXISTS "${included}" OR line MATCHES "<")
                get_filename_component(included "${CMAKE_MATCH_1}" ABSOLUTE BASE_DIR "${SOURCE_DIR}/include")
            endif()
            if(NOT included IN_LIST core_headers)
                list(APPEND core_headers "${included}")
            endif()
        endif()
    endforeach()
    list(LENGTH core_headers count)
endwhile()
file(WRITE "${WORK_DIR}/includes_what_the_core_includes_cpp${STANDARD}.cpp" "${baseline_text}")
included_headers("${WORK_DIR}/includes_what_the_core_includes_cpp${STANDARD}.cpp")
forbidden_in("${listing}")
set(from_the_library "${found}")

file(WRITE "${WORK_DIR}/includes_only_nlogic.cpp" "#include \"nlogic/nlogic.hpp\"\n")
included_headers("${WORK_DIR}/includes_only_nlogic.cpp")
forbidden_in("${listing}")
if(from_the_library)
    list(REMOVE_ITEM found ${from_the_library})
endif()
if(found)
    message(FATAL_ERROR "the core header includes ${found} in C++${STANDARD}:\n${listing}")
endif()
message(STATUS "C++${STANDARD}: the core header adds none of ${forbidden}")
if(from_the_library)
    message(STATUS "the standard headers it needs bring ${from_the_library} by themselves")
endif()
