#!/usr/bin/env bash
# Installs what is missing, builds, and starts the walk-through in its data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Configured as test.sh leaves the folder (options unchanged), so that the two
# scripts share one build; only the program and its data are built here.
cmake -S . -B build
targets=(varno)
[ -d tools/datagen ] && targets+=(varno-data)
cmake --build build -j"$(nproc)" --target "${targets[@]}"
# The data set is generated into build/data by the build. Without it the
# folder is made here, so that the program still starts there and says what
# is wrong: with no Tekstury folder in it, it names the folders it looked in
# and exits with 1 before any window; with files missing or damaged under
# Tekstury it runs, and every file that fails to load writes one line with its
# path and what is wrong on standard error (besides the boxes some show).
mkdir -p build/data
cd build/data
exec ../varno "$@"
