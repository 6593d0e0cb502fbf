#!/usr/bin/env bash
# Installs what is missing, builds, and starts the walk-through in its data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DVARNO_TESTS=OFF
cmake --build build -j"$(nproc)"
# The data set is generated into build/data by the build; the folder is made
# here too so that the program starts (and names any missing file) without it.
mkdir -p build/data
cd build/data
exec ../varno "$@"
