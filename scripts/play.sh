#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample data (VELMORA_JOBS jobs at once, one
# per core by default), and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TESTS=OFF
cmake --build build -j "$velmora_jobs" --target velmora sample_data
cd build/sample
exec ../velmora
