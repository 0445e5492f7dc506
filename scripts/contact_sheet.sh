#!/usr/bin/env bash
# scripts/contact_sheet.sh [shots-folder] [sheet.png]: plays the whole story once, saving a
# screenshot of every view, close-up, scene, puzzle and window it meets (the real renderer
# on SDL's offscreen driver), and lays them out as one contact sheet labelled by scene. It builds
# what changed first, VELMORA_JOBS jobs at once (one per core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
# montage lays the sheet out.
bash scripts/install-deps.sh imagemagick
shots="${1:-build-test/shots}"
sheet="${2:-build-test/contact-sheet.png}"
# A test binary left from an older checkout would show the older game.
if [ ! -f build-test/CMakeCache.txt ]; then
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=ON
fi
cmake --build build-test -j "$velmora_jobs" --target velmora_story_tests sample_data
rm -rf "$shots"
mkdir -p "$shots"
# The GL drivers leak at exit. A black shot, or one taken while something on screen still
# fades, fails the walk, which names it; the sheet is laid out all the same to be looked at.
played=0
ASAN_OPTIONS=detect_leaks=0 VELMORA_SHOTS="$shots" \
    build-test/tests/velmora_story_tests --gtest_filter='StoryPlayThrough*' || played=$?
montage -font "$(fc-match -f '%{file}' 'DejaVu Sans')" -label '%t' "$shots"/*.png -geometry 320x240+4+4 -tile 8x -pointsize 11 \
    -background '#202020' -fill '#f0f0f0' "$sheet"
echo "$sheet"
exit "$played"
