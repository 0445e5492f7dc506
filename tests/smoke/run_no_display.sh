#!/usr/bin/env bash
# Starts the real game, its data in place, where no display answers: each time it must say in
# one line on standard error that it cannot open its window and why, end at once with a
# non-zero exit code, and leave the players' folder untouched. Unless SDL_VIDEODRIVER asks for
# it, SDL's offscreen driver is no display. Without XDG_RUNTIME_DIR too, the game's line is still
# the only one.
# usage: run_no_display.sh <game> <sample-folder>
set -uo pipefail
game=$1 sample=$2

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/share XDG_RUNTIME_DIR=$home
unset XDG_STATE_HOME WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0
cd "$sample"

failed=0
# case | environment for the game | how the reason begins
while IFS='|' read -r what env reason; do
  rm -rf "$home/share"
  start=$SECONDS
  env -u DISPLAY $env timeout 20 "$game" >"$home/out" 2>"$home/err"
  code=$?
  err=$(cat "$home/err")
  problem=""
  [ "$code" -ne 124 ] || problem="still running after 20 s"
  [ -n "$problem" ] || [ "$code" -ne 0 ] || problem="exit code 0"
  [ -n "$problem" ] || [ $((SECONDS - start)) -le 10 ] || problem="took $((SECONDS - start)) s"
  [ -n "$problem" ] || [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || problem="not one line on standard error"
  case "$err" in
    "velmora: cannot open the game's window: $reason"*) ;;
    *) [ -n "$problem" ] || problem="expected a line starting: velmora: cannot open the game's window: $reason" ;;
  esac
  [ -n "$problem" ] || [ ! -s "$home/out" ] || problem="something on standard output"
  [ -n "$problem" ] || [ ! -e "$home/share" ] || problem="the players' folder was written"
  if [ -n "$problem" ]; then
    echo "FAIL ($what): $problem"; echo "stderr: $err"; failed=1
  else
    echo "ok ($what): exit code $code, $err"
  fi
done <<'CASES'
no DISPLAY||no display answered (DISPLAY is not set; SDL offered only its offscreen driver, which shows nothing)
no server at DISPLAY|DISPLAY=:97|no display answered (DISPLAY is :97; SDL offered only its offscreen driver, which shows nothing)
x11 asked for, no DISPLAY|SDL_VIDEODRIVER=x11|no display answered (DISPLAY is not set; 
no DISPLAY, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR|no display answered (DISPLAY is not set; SDL offered only its offscreen driver, which shows nothing)
no server at DISPLAY, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR DISPLAY=:97|no display answered (DISPLAY is :97; SDL offered only its offscreen driver, which shows nothing)
CASES
exit $failed
