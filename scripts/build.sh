#!/usr/bin/env bash
# Configures and builds one of the three build folders:
#   build.sh [FOLDER] [-DNAME=VALUE...] [-- TARGETS...]
#   build       release with debug information: library, host, tests, benchmarks
#   build-asan  the same under AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks
#   build-fuzz  clang with libFuzzer: the fuzz targets
# Every option a folder depends on is stated here on every run, so whatever configured the
# folder before (another command, an older checkout, a hand-made cache) cannot switch off a part.
# Options given after the folder come last, for a developer's own runs.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
if (($#)) && [[ $1 != -* ]]; then
    folder=$1
    shift
fi
extra=()
while (($#)) && [ "$1" != "--" ]; do
    extra+=("$1")
    shift
done
targets=()
if (($#)); then
    shift
    targets=("$@")
fi
case $folder in
build)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVANE_TESTS=ON -DMARVANE_BENCH=ON
        -DMARVANE_SANITIZE=OFF -DMARVANE_FUZZ=OFF) ;;
build-asan)
    # Optimised less and with line tables only: the sanitizers' reports need no more, and the
    # tree compiles in two thirds of the time.
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
        -DMARVANE_TESTS=ON -DMARVANE_BENCH=OFF -DMARVANE_SANITIZE=ON -DMARVANE_FUZZ=OFF) ;;
build-fuzz)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMARVANE_TESTS=ON
        -DMARVANE_BENCH=OFF -DMARVANE_SANITIZE=OFF -DMARVANE_FUZZ=ON) ;;
*)
    echo "build.sh: unknown build folder '$folder' (build, build-asan or build-fuzz)" >&2
    exit 2 ;;
esac
# Compiles go through ccache where it is installed. Paths below the checkout are cached
# relative to it, and the build folder's own path is not hashed, so that a second clone (the
# scripts' test makes one) reuses what the first compiled; the cost is that a cached object's
# debug information may name the other clone's build folder.
launcher=""
if command -v ccache >/dev/null; then
    launcher="env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=true;ccache"
fi
options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
cmake -S . -B "$folder" -G Ninja "${options[@]}" "${extra[@]}" >/dev/null
ninja -C "$folder" "${targets[@]}"
