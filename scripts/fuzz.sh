#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS [TARGET...]]
#
# Fuzzes each file reader: builds the libFuzzer targets with clang, ASan and
# UBSan, runs each target once over its seed corpus (tests/fuzz/corpus/<reader>/,
# where <reader> is the target's name up to the first underscore), then
# searches for SECONDS seconds (default 60) more. TARGETs (e.g. bmp_reader_fuzz)
# limit the run to those; without them every tests/fuzz/*_fuzz.cpp runs.
# The build folder is build-fuzz, or VARNO_FUZZ_BUILD when set. The corpus is
# copied to a temporary folder, so the repository stays clean; inputs that
# crash are kept in <build folder>/artifacts/. Any crash, leak, hang or
# undefined behaviour makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=${VARNO_JOBS:-4}
build=${VARNO_FUZZ_BUILD:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -DVARNO_FUZZ=ON -DVARNO_TESTS=OFF -DVARNO_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
if [ $# -gt 0 ]; then
  targets=("$@")
else
  for src in tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
# The leak check: what it passes over, and why these settings: tests/lsan.supp.
export G_SLICE=always-malloc
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
  reader=${target%%_*}
  corpus="$work/$target"
  mkdir -p "$corpus"
  if [ -d "tests/fuzz/corpus/$reader" ]; then
    cp -r "tests/fuzz/corpus/$reader/." "$corpus/"
  fi
  log="$work/$target.log"
  echo "== $target: seed corpus ($(ls "$corpus" | wc -l) files), then ${seconds} s"
  if ! "$build/$target" -runs=0 -artifact_prefix="$build/artifacts/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "== $target: FAILED on its seed corpus"
    status=1
    continue
  fi
  if ! "$build/$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "== $target: FAILED (input kept in $build/artifacts/)"
    status=1
    continue
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
  echo "== $target: no crash in $runs executions ($cov)"
done
exit $status
