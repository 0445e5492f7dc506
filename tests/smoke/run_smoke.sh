#!/usr/bin/env bash
# Runs the real game under Xvfb: first start (full screen), then with a windowed player, bare
# and under a window manager that draws a frame round it on a screen less tall than wide.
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

echo "the same player under a window manager"
xvfb-run -a -s "-screen 0 1280x800x24" sh -c \
  'openbox >/dev/null 2>&1 & sleep 1; exec "$0" "$1" "$2" framed 30' "$probe" "$game" "$sample"
