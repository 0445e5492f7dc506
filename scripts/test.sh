#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test; then the
# streaming-thread tests under ThreadSanitizer. VELMORA_JOBS caps the jobs of both (one per
# core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
# The benchmark executable is built here too (not run), so that scripts/bench.sh keeps linking.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=ON
cmake --build build-test -j "$velmora_jobs"
ctest --test-dir build-test --output-on-failure -j "$velmora_jobs"
# The movie streaming thread's tests again, under ThreadSanitizer, in a small build of their own.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_TSAN=ON
cmake --build build-tsan -j "$velmora_jobs"
ctest --test-dir build-tsan --output-on-failure -j "$velmora_jobs"
