#!/usr/bin/env bash
# Starts the real game, its data in place, where no display answers or where the display has
# no room for its window: each time it must say in one line on standard error that it cannot
# open its window and why, end at once with a non-zero exit code, and leave the players' folder
# untouched. Unless SDL_VIDEODRIVER asks for it, SDL's offscreen driver is no display. Without
# XDG_RUNTIME_DIR too, the game's line is still the only one; and with the sound libraries left
# to speak as they would (they have lines of their own where no sound device answers), since
# the game stops before it opens the sound device.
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
# try <case> <how the reason begins> <command...>
try() {
  local what=$1 reason=$2
  shift 2
  rm -rf "$home/share"
  local start=$SECONDS
  "$@" >"$home/out" 2>"$home/err"
  local code=$?
  local err problem=""
  err=$(cat "$home/err")
  [ "$code" -ne 124 ] || problem="still running after 20 s"
  [ -n "$problem" ] || [ "$code" -ne 0 ] || problem="exit code 0"
  [ -n "$problem" ] || [ $((SECONDS - start)) -le 10 ] || problem="took $((SECONDS - start)) s"
  [ -n "$problem" ] || [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || problem="not one line on standard error"
  case "$err" in
    "Velmora: cannot open the game's window: $reason"*) ;;
    *) [ -n "$problem" ] || problem="expected a line starting: Velmora: cannot open the game's window: $reason" ;;
  esac
  [ -n "$problem" ] || [ ! -s "$home/out" ] || problem="something on standard output"
  [ -n "$problem" ] || [ ! -e "$home/share" ] || problem="the players' folder was written"
  if [ -n "$problem" ]; then
    echo "FAIL ($what): $problem"; echo "stderr: $err"; failed=1
  else
    echo "ok ($what): exit code $code, $err"
  fi
}

# case | environment for the game | how the reason begins
while IFS='|' read -r what env reason; do
  # shellcheck disable=SC2086 # the environment is words for env
  try "$what" "$reason" env -u DISPLAY $env timeout 20 "$game"
done <<'CASES'
no DISPLAY||no display answered (DISPLAY is not set; SDL offered only its offscreen driver, which shows nothing)
no server at DISPLAY|DISPLAY=:97|no display answered (DISPLAY is :97; SDL offered only its offscreen driver, which shows nothing)
x11 asked for, no DISPLAY|SDL_VIDEODRIVER=x11|no display answered (DISPLAY is not set; 
no DISPLAY, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR|no display answered (DISPLAY is not set; SDL offered only its offscreen driver, which shows nothing)
no server at DISPLAY, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR DISPLAY=:97|no display answered (DISPLAY is :97; SDL offered only its offscreen driver, which shows nothing)
no DISPLAY, the sound libraries not silenced|-u ALSOFT_DRIVERS -u SDL_AUDIODRIVER|no display answered (DISPLAY is not set; SDL offered only its offscreen driver, which shows nothing)
CASES

# A display that answers but is four pixels high: the window cannot be made once the game has
# started, and that is told as well. (The sound device is open by then: it stays silenced.)
try "a display too small for the window" "the display reports no area to place it in" \
  timeout 20 xvfb-run -a -s "-screen 0 320x4x24" "$game"
exit $failed
