#!/usr/bin/env bash
# The long soak: the sample story under 100,000 frames of random input, with the sanitizers.
# VELMORA_JOBS caps the build's jobs (one per core by default).
# usage: scripts/soak.sh [seed] [frames]   (a failure prints the seed that replays it)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON
cmake --build build-test -j "$velmora_jobs"
VELMORA_SOAK_SEED=${1:-20261218} VELMORA_SOAK_FRAMES=${2:-100000} \
  build-test/tests/velmora_game_tests --gtest_filter='SoakTest.*'
