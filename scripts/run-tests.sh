#!/usr/bin/env bash
# Every test: the unit, host and browser tests; the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer; and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== sanitizers"
scripts/build.sh build-asan -DMARVANE_SANITIZE=ON -DMARVANE_BENCH=OFF
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets"
scripts/build.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DMARVANE_FUZZ=ON -DMARVANE_BENCH=OFF \
    -DMARVANE_TESTS=ON -- $(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
ctest --test-dir build-fuzz -R '^fuzz\.' --output-on-failure -j "$jobs"

echo "== tests"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"
