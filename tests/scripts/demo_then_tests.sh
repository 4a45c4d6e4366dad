#!/usr/bin/env bash
# The README's two commands in a fresh clone, in the order a new user runs them: the demo
# command, then the test command. It fails unless the demo page was written and the test command
# ran every test of the main tree (the one the demo builds too) and passed.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "demo_then_tests: $1" >&2
    if [ -f "$2" ]; then
        # What failed, then the end of the log: the clone and its log go when this ends.
        grep -E -A30 '^ +not ok|\*\*\*(Failed|Timeout|Exception)|^\[  FAILED  \]' "$2" | head -n 200 >&2
        tail -n 40 "$2" >&2
    fi
    exit 1
}

git clone -q "$top" "$work/marvane" || fail "cannot clone $top" /dev/null
cd "$work/marvane" || exit 1
scripts/run-demo.sh "$work/demo" >"$work/demo.log" 2>&1 || fail "the demo command failed" "$work/demo.log"
[ -s "$work/demo/index.html" ] || fail "the demo command wrote no page" "$work/demo.log"

# Only the main tree: the other trees share nothing with the demo, and the outer run tests them.
MARVANE_TREES=main scripts/run-tests.sh >"$work/tests.log" 2>&1
code=$?
line=$(grep -E '^main: +ran ' "$work/tests.log") || fail "the test command printed no line for the main tree" "$work/tests.log"
registered=$(ctest --test-dir build -N | sed -n 's/^Total Tests: \([0-9]*\)$/\1/p')
ran=$(sed -E 's/^main: +ran ([0-9]+),.*/\1/' <<<"$line")
echo "after the demo command, in a fresh clone: $line (registered: $registered)"
((code == 0)) || fail "the test command failed (status $code)" "$work/tests.log"
((ran > 0 && ran == registered)) || fail "the main tree ran $ran of its $registered tests" "$work/tests.log"
