#!/usr/bin/env bash
# Installs what is missing, builds, and starts the walk-through in its data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DVARNO_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build/data
exec ../varno "$@"
