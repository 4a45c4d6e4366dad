#!/usr/bin/env bash
# Every test: the unit, host and browser tests; the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer; the fuzz targets for a bounded time; and the scripts' own test,
# which runs the demo command and then this one in a fresh clone.
#
# Each tree is configured with every option it needs (scripts/build.sh), whatever ran before.
# A tree that fails to build or fails a test does not stop the others; at the end one line per
# tree tells what ran, and the run fails if any test failed, was not run, or a tree ran none.
#
# MARVANE_TREES (a developer's shortcut, space-separated: asan fuzz main scripts) runs fewer.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
trees=${MARVANE_TREES:-asan fuzz main scripts}

summary=()
total_passed=0
total_failed=0
status=0

# Adds a tree's line to the summary: record NAME RAN PASSED FAILED [NOTE]
record() {
    local name=$1 ran=$2 passed=$3 failed=$4 note=${5:-}
    summary+=("$(printf '%-8s ran %d, passed %d, failed %d%s' "$name:" "$ran" "$passed" "$failed" "$note")")
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    if ((failed > 0 || ran == 0)); then
        status=1
    fi
}

# One number of a JUnit file's test suite: suite_count FILE ATTRIBUTE
suite_count() {
    sed -n "s/^[[:space:]]*$2=\"\([0-9]*\)\".*/\1/p" "$1" | head -n 1
}

# Builds a tree and runs its tests: run_tree NAME FOLDER [-- TARGETS...]
run_tree() {
    local name=$1 folder=$2
    shift 2
    echo "== $name ($folder)"
    if ! scripts/build.sh "$folder" "$@"; then
        record "$name" 0 0 0 " (the build failed)"
        return
    fi
    local junit=$PWD/$folder/ctest-results.xml
    rm -f "$junit"
    ctest --test-dir "$folder" --output-on-failure -j "$jobs" --no-tests=error --timeout 600 \
        --output-junit "$junit"
    local code=$?
    if [ ! -s "$junit" ]; then
        record "$name" 0 0 0 " (ctest ended with status $code and no results)"
        return
    fi
    local tests failures disabled skipped
    tests=$(suite_count "$junit" tests)
    failures=$(suite_count "$junit" failures)
    disabled=$(suite_count "$junit" disabled)
    skipped=$(suite_count "$junit" skipped)
    local ran=$((tests - disabled)) note=""
    # A skipped test ran and passed over what it could not check here; a disabled one did not run.
    ((skipped > 0)) && note=" ($skipped of them skipped)"
    ((disabled > 0)) && note="$note ($disabled not run)"
    record "$name" "$ran" "$((ran - failures))" "$((failures + disabled))" "$note"
    ((code == 0)) || status=1
}

for tree in $trees; do
    case $tree in
    asan) LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp run_tree asan build-asan ;;
    fuzz) run_tree fuzz build-fuzz -- $(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//') ;;
    main) run_tree main build ;;
    scripts)
        echo "== scripts"
        if tests/scripts/demo_then_tests.sh; then
            record scripts 1 1 0
        else
            record scripts 1 0 1
        fi ;;
    *)
        echo "run-tests.sh: unknown tree '$tree' in MARVANE_TREES (asan fuzz main scripts)" >&2
        exit 2 ;;
    esac
done

echo
echo "== summary"
[ -n "${MARVANE_TREES:-}" ] && echo "(MARVANE_TREES limited this run to: $trees)"
printf '%s\n' "${summary[@]}"
echo "$total_passed passed, $total_failed failed"
exit $status
