#!/usr/bin/env bash
# Starts the real game from an empty folder: it must say in one line on standard error which
# data folder it looked for and how to start it, and end with a non-zero exit code at once.
# usage: run_no_data.sh <game>
set -uo pipefail
game=$1

here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
# No display: a game that went on past the check must not open a window anywhere.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0

timeout 20 "$game" >"$here.out" 2>"$here.err"
code=$?
out=$(cat "$here.out") err=$(cat "$here.err")
rm -f "$here.out" "$here.err"

fail() { echo "FAIL: $*"; echo "stdout: $out"; echo "stderr: $err"; exit 1; }
[ "$code" -ne 124 ] || fail "still running after 20 s"
[ "$code" -ne 0 ] || fail "exit code 0"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "not one line on standard error"
expected="Velmora: no data folder at $(pwd -P)/data; start the game from the folder that holds data/"
case "$err" in
  "$expected"*) ;;
  *) fail "expected a line starting: $expected" ;;
esac
[ -z "$out" ] || fail "something on standard output"
echo "ok: exit code $code, $err"
