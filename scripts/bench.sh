#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
cmake --build build-bench --target velmora_bench
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl build-bench/bench/velmora_bench "$@"
