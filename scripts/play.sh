#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample data, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TESTS=OFF
cmake --build build --target velmora sample_data
cd build/sample
exec ../velmora
