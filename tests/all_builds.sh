#!/bin/bash
# Builds and tests every supported configuration, each at the project's
# warning level with warnings as errors:
#   gcc          GCC, Release
#   sanitizers   GCC, Debug, AddressSanitizer and UndefinedBehaviorSanitizer
#   clang        clang, Release
#   x87          GCC -m32 with its default x87 arithmetic, Release
#   windows      MinGW-w64 for i686 Windows, Release, tested under Wine
# Usage: tests/all_builds.sh [NAME...]   (all of them when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
werror=(-G Ninja -DNLOGIC_WARNINGS_AS_ERRORS=ON)

build_and_test() {
    local name=$1
    shift
    echo "=== $name"
    rm -rf "build-$name"
    cmake -S . -B "build-$name" "${werror[@]}" "$@"
    cmake --build "build-$name" -j "$jobs"
    ctest --test-dir "build-$name" -j "$jobs" --output-on-failure
}

run() {
    case $1 in
    gcc) CXX=g++ build_and_test gcc -DCMAKE_BUILD_TYPE=Release ;;
    sanitizers)
        CXX=g++ build_and_test sanitizers -DCMAKE_BUILD_TYPE=Debug \
            "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
        ;;
    clang) CXX=clang++ build_and_test clang -DCMAKE_BUILD_TYPE=Release ;;
    x87) CXX=g++ build_and_test x87 -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-m32 ;;
    windows)
        # Make Wine's prefix once, before tests start it in parallel.
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i
        build_and_test windows -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
        ;;
    *)
        echo "unknown build: $1" >&2
        exit 2
        ;;
    esac
}

if [ $# -eq 0 ]; then
    set -- gcc sanitizers clang x87 windows
fi
for name in "$@"; do
    run "$name"
done
echo "=== all builds passed: $*"
