# Builds and runs the consumer project in one way of adopting nlogic, with
# the compiler and flags of the build under test, and checks its output.
# Usage: cmake -DADOPTION=find_package|add_subdirectory|FetchContent|pkg-config
#              -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... -DCXX=... -DCXX_FLAGS=...
#              -P consumer_test.cmake
set(consumer "${SOURCE_DIR}/tests/consumer")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(failed)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed:\n${output}\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK_DIR}/prefix")
if(ADOPTION STREQUAL "find_package" OR ADOPTION STREQUAL "pkg-config")
    run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
endif()

if(ADOPTION STREQUAL "pkg-config")
    set(ENV{PKG_CONFIG_PATH} "${prefix}/share/pkgconfig")
    run(pkg-config --cflags nlogic)
    separate_arguments(cflags UNIX_COMMAND "${output}")
    separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
    set(program "${WORK_DIR}/consumer")
    run("${CXX}" -std=c++17 ${flags} ${cflags} "${consumer}/main.cpp" -o "${program}")
else()
    run("${CMAKE_COMMAND}" -S "${consumer}" -B "${WORK_DIR}/build"
        "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
        "-DNLOGIC_ADOPTION=${ADOPTION}" "-DNLOGIC_SOURCE_DIR=${SOURCE_DIR}"
        "-DCMAKE_PREFIX_PATH=${prefix}")
    run("${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
    set(program "${WORK_DIR}/build/consumer")
endif()

run("${program}")
file(READ "${consumer}/expected_output.txt" expected)
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the consumer wrote:\n${output}\ninstead of:\n${expected}")
endif()
