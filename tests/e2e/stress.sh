#!/usr/bin/env bash
# tests/e2e/stress.sh PROGRAM DATA [ROUNDS [COPIES [TEST...]]]
#
# Runs the whole-program tests under load, to prove them free of races
# before they change: each round starts COPIES (default 4) copies of the
# whole list at once, each copy running the tests one after another on its
# own display; ROUNDS (default 10) rounds follow each other. TESTs are names
# like click_test (default: every tests/e2e/*_test.sh). Prints each round's
# wall time and failures, keeps the output of every failed run in
# $STRESS_LOGS (default: a folder under /tmp, named at the end), and exits
# non-zero if any run failed. Not part of CI: it takes a while.
#
# Example, from a build folder made by scripts/test.sh:
#   bash tests/e2e/stress.sh build/varno build/data
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(readlink -f "$1")
data=$(readlink -f "$2")
rounds=${3:-10}
copies=${4:-4}
shift $(($# < 4 ? $# : 4))
tests=("$@")
if [ ${#tests[@]} -eq 0 ]; then
    for script in "$here"/*_test.sh; do
        tests+=("$(basename "$script" .sh)")
    done
fi
logs=${STRESS_LOGS:-$(mktemp -d /tmp/varno-e2e-stress.XXXXXX)}
mkdir -p "$logs"

# One copy: every test in turn; a line "name ok|FAIL seconds" per test.
run_copy() {
    local round=$1 copy=$2 name start status
    for name in "${tests[@]}"; do
        start=$SECONDS
        if bash "$here/$name.sh" "$program" "$data" >"$logs/r$round-c$copy-$name.log" 2>&1; then
            status=ok
            rm -f "$logs/r$round-c$copy-$name.log"
        else
            status=FAIL
        fi
        echo "$name $status $((SECONDS - start))"
    done
}

total_runs=0
total_failures=0
start_all=$SECONDS
for round in $(seq 1 "$rounds"); do
    start=$SECONDS
    pids=()
    for copy in $(seq 1 "$copies"); do
        run_copy "$round" "$copy" >"$logs/r$round-c$copy.summary" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid"
    done
    runs=$(cat "$logs"/r"$round"-c*.summary | wc -l)
    failed=$(grep -h ' FAIL ' "$logs"/r"$round"-c*.summary | awk '{ print $1 }' | sort | uniq -c |
        awk '{ printf "%s%s x%d", sep, $2, $1; sep = ", " }')
    failures=$(grep -h -c ' FAIL ' "$logs"/r"$round"-c*.summary | awk '{ n += $1 } END { print n + 0 }')
    total_runs=$((total_runs + runs))
    total_failures=$((total_failures + failures))
    echo "round $round: $runs runs, $failures failed${failed:+ ($failed)}, $((SECONDS - start)) s"
done
echo "all: $total_runs runs of ${#tests[@]} tests ($rounds rounds of $copies copies at once)," \
    "$total_failures failed, $((SECONDS - start_all)) s"
for name in "${tests[@]}"; do
    n=$(cat "$logs"/r*-c*.summary | awk -v t="$name" '$1 == t' | wc -l)
    f=$(cat "$logs"/r*-c*.summary | awk -v t="$name" '$1 == t && $2 == "FAIL"' | wc -l)
    slowest=$(cat "$logs"/r*-c*.summary | awk -v t="$name" '$1 == t && $3 > m { m = $3 } END { print m + 0 }')
    echo "  $name: $n runs, $f failed, slowest $slowest s"
done
[ "$total_failures" -eq 0 ] && echo "logs: $logs" && exit 0
echo "logs of the failed runs: $logs"
exit 1
