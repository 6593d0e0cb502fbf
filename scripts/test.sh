#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build (unit,
# GL and whole-program tests), the same unit and GL tests under ASan + UBSan,
# and each file reader's fuzzer over its seed corpus for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${VARNO_JOBS:-$(nproc)}
status=0

# run.sh configures the same folder without the tests: turn them on again.
cmake -S . -B build -DVARNO_TESTS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs") || status=1

cmake -S . -B build-asan -DVARNO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
asan_targets=(varno_tests)
[ -d tools/datagen ] && asan_targets+=(varno-data)
cmake --build build-asan -j"$jobs" --target "${asan_targets[@]}"
# Mesa and GTK keep caches alive until exit; leaks there are not ours.
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j"$jobs" -LE e2e) || status=1

if ls tests/fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  bash scripts/fuzz.sh "${VARNO_FUZZ_SECONDS:-60}" || status=1
fi
exit $status
