#!/bin/bash
# Builds and tests every supported configuration, each at the project's
# warning level with warnings as errors:
#   gcc          GCC, Release; then the benchmark once, briefly, and the
#                instruction-count bars of bench/instruction_ratios.sh
#   sanitizers   GCC, Debug, AddressSanitizer and UndefinedBehaviorSanitizer
#   clang        clang, Release
#   libcxx       clang 19 with libc++ 19, Release: the std::formatter, where
#                <format> exists (Google Benchmark is built for libstdc++)
#   x87          GCC -m32 with its default x87 arithmetic, Release
#   windows      MinGW-w64 for i686 Windows, Release, tested under Wine
#   fuzz         clang's libFuzzer over New, for FUZZ_SECONDS (default 60)
#   by_hand      main.cpp compiled by hand with no flags but the target's:
#                g++ -m32 -O2, and i686-w64-mingw32-g++ -O2 -static under Wine
# The exhaustive sweeps run in the gcc and x87 builds, all but exhaustive_long.
# Usage: tests/all_builds.sh [NAME...]   (all of them when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
werror=(-G Ninja -DNLOGIC_WARNINGS_AS_ERRORS=ON)

# build_and_test NAME CTEST_ARGUMENTS -- CMAKE_ARGUMENTS
build_and_test() {
    local name=$1
    shift
    local ctest_arguments=()
    while [ "$1" != "--" ]; do
        ctest_arguments+=("$1")
        shift
    done
    shift
    echo "=== $name"
    rm -rf "build-$name"
    cmake -S . -B "build-$name" "${werror[@]}" "$@"
    cmake --build "build-$name" -j "$jobs"
    ctest --test-dir "build-$name" -j "$jobs" --output-on-failure "${ctest_arguments[@]}"
}

quick=(-LE exhaustive)
# The exhaustive sweeps but those of CPU-hours (label exhaustive_long: every
# float against each boundary value of the logics), which run on request:
# ctest --test-dir build-gcc -L exhaustive_long
thorough=(-LE exhaustive_long)

# Wine gets a prefix of its own in the tree, made once, before tests start
# it in parallel; a user's own prefix is left alone.
prepare_wine() {
    if [ -z "${nlogic_wine_ready:-}" ]; then
        export WINEPREFIX="${WINEPREFIX:-$PWD/build-wine-prefix}"
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i
        nlogic_wine_ready=1
    fi
}

run() {
    case $1 in
    gcc)
        CXX=g++ build_and_test gcc "${thorough[@]}" -- -DCMAKE_BUILD_TYPE=Release
        build-gcc/bench/nlogic-bench --benchmark_min_time=0.001 >/dev/null
        bench/instruction_ratios.sh build-gcc
        ;;
    sanitizers)
        CXX=g++ build_and_test sanitizers "${quick[@]}" -- -DCMAKE_BUILD_TYPE=Debug -DNLOGIC_STATIC_RUNTIME=OFF \
            "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
        ;;
    clang) CXX=clang++ build_and_test clang "${quick[@]}" -- -DCMAKE_BUILD_TYPE=Release ;;
    libcxx)
        CXX=clang++-19 build_and_test libcxx "${quick[@]}" -- -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DNLOGIC_BUILD_BENCH=OFF
        ;;
    x87) CXX=g++ build_and_test x87 "${thorough[@]}" -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-m32 ;;
    windows)
        prepare_wine
        build_and_test windows "${quick[@]}" -- -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
        ;;
    by_hand)
        echo "=== by_hand"
        mkdir -p build-by-hand
        g++ -m32 -O2 -Iinclude main.cpp -o build-by-hand/nlogic-demo-x87
        build-by-hand/nlogic-demo-x87 | cmp - tests/expected_report.txt
        i686-w64-mingw32-g++ -O2 -static -Iinclude main.cpp -o build-by-hand/nlogic-demo.exe
        prepare_wine
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine build-by-hand/nlogic-demo.exe |
            cmp - tests/expected_report.txt
        echo "both give the exact report"
        ;;
    fuzz)
        echo "=== fuzz"
        rm -rf build-fuzz
        CXX=clang++ cmake -S . -B build-fuzz "${werror[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNLOGIC_BUILD_FUZZER=ON
        cmake --build build-fuzz -j "$jobs" --target nlogic-fuzz
        # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
        mkdir -p build-fuzz/corpus
        build-fuzz/tests/nlogic-fuzz -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
            build-fuzz/corpus tests/fuzz_corpus
        ;;
    *)
        echo "unknown build: $1" >&2
        exit 2
        ;;
    esac
}

if [ $# -eq 0 ]; then
    set -- gcc sanitizers clang libcxx x87 windows by_hand fuzz
fi
for name in "$@"; do
    run "$name"
done
echo "=== all builds passed: $*"
