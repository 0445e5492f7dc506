#!/usr/bin/env bash
# Runs the real game under Xvfb: first start (full screen), then with a windowed player.
# usage: run_smoke.sh <game> <probe> <profile-fixture> <sample-folder>
set -euo pipefail
game=$1 probe=$2 writer=$3 sample=$4

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share
unset XDG_STATE_HOME
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0

run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" "$probe" "$game" "$sample" "$1" 30
}

echo "first start, no player"
run fullscreen

echo "a player who plays in a window"
"$writer" windowed
run windowed
"$writer" check
