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
# The data set is generated into build/data by the build; the folder is made
# here too so that the program starts (and names any missing file) without it.
mkdir -p build/data
cd build/data
exec ../varno "$@"
