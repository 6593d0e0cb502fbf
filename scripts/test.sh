#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build (unit,
# GL and whole-program tests; the whole-program tests with no locale, the unit
# tests once more under a decimal-comma locale), a link-time check of the program's sources for
# two different definitions under one name, a Release (-O3) build, the same
# unit and GL tests under ASan (leak detection on) + UBSan, and each file
# reader's fuzzer over its seed corpus for a bounded time. Every build treats
# warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
jobs=${VARNO_JOBS:-$(nproc)}
status=0

# The same folder and options as run.sh, plus -Werror: running one script
# after the other does not rebuild everything.
cmake -S . -B build -DVARNO_WERROR=ON
cmake --build build -j"$jobs"
failed_in=()
(cd build && ctest --output-on-failure -j"$jobs") || { status=1; failed_in+=(build); }

# One-definition-rule check: only the program's own sources, compiled to
# link-time IR without optimisation, so it stays cheap.
cmake -S . -B build-odr -DVARNO_TESTS=OFF -DVARNO_ODR_CHECK=ON -DVARNO_WERROR=ON -DCMAKE_BUILD_TYPE=None
cmake --build build-odr -j"$jobs" --target varno_odr_check || status=1

# The same tree at -O3 (Release): deeper inlining lets GCC see, and wrongly
# warn about, paths that -O2 never shows it. Built only: the tests ran above.
cmake -S . -B build-release -DVARNO_WERROR=ON -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j"$jobs" || status=1

cmake -S . -B build-asan -DVARNO_SANITIZE=ON -DVARNO_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
asan_targets=(varno_tests)
[ -d tools/datagen ] && asan_targets+=(varno-data)
cmake --build build-asan -j"$jobs" --target "${asan_targets[@]}"
# The leak check: what it passes over, and why these settings: tests/lsan.supp.
# The decimal-comma run of the unit tests is the plain build's alone: the
# locale changes how text and figures convert, which the sanitizers do not.
(cd build-asan && G_SLICE=always-malloc ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
   LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j"$jobs" -LE 'e2e|decimal-comma') || { status=1; failed_in+=(build-asan); }

if ls tests/fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  bash scripts/fuzz.sh "${VARNO_FUZZ_SECONDS:-60}" || status=1
fi
# A long run's output is often read from its end: what the failed tests
# wrote comes last.
for dir in "${failed_in[@]}"; do
  bash scripts/failed-output.sh "$dir"
done
exit $status
