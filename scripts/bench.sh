#!/usr/bin/env bash
# Installs what is missing, builds optimised (VELMORA_JOBS jobs at once, one per core by
# default) and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
cmake --build build-bench -j "$velmora_jobs" --target velmora_bench
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl build-bench/bench/velmora_bench "$@"
