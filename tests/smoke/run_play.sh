#!/usr/bin/env bash
# Plays the real game under Xvfb with the real window, sound and movie backends: a windowed
# player starts a new game, reaches the Garden's first view, travels one link, quits through
# the pause menu and leaves through "Exit". What the game saved on the way proves each step.
# With "hangup" the game is sent a hang-up in the chapter instead, as when the terminal that
# started it closes: it must save where the player stands and end with 0.
# usage: run_play.sh <game> <profile-fixture> <sample-folder> [hangup]
set -euo pipefail
game=$1 fixture=$2 sample=$3 ending=${4:-exit}

if [ -z "${VELMORA_PLAY_INNER:-}" ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  export HOME=$home XDG_DATA_HOME=$home/.local/share
  unset XDG_STATE_HOME
  export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0
  "$fixture" windowed
  VELMORA_PLAY_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

cd "$sample"
"$game" &
pid=$!
trap 'kill -9 $pid 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*"; exit 1; }
# VELMORA_PLAY_SHOTS names a folder for a screenshot after each step, to see what went wrong.
shot() {
  if [ -n "${VELMORA_PLAY_SHOTS:-}" ]; then import -window root "$VELMORA_PLAY_SHOTS/$1.png" || true; fi
}
where() { "$fixture" where 2>/dev/null || true; }

# The first window found by the title may be gone again a moment later (the game may make
# its window anew while it starts): search until one answers with its size. A loaded machine
# starting the sanitised build may take most of a minute.
window="" width="" height=""
find_window() {
  width="" height=""
  for _ in $(seq 1 600); do
    kill -0 $pid 2>/dev/null || fail "the game ended before showing its window"
    window=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n1 || true)
    if [ -n "$window" ]; then
      sleep 0.5
      read -r width height < <(xdotool getwindowgeometry --shell "$window" 2>/dev/null |
        awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}') || true
      [ -n "$width" ] && [ -n "$height" ] && return 0
    fi
    sleep 0.1
  done
  fail "no window titled Velmora that answers"
}
find_window
sleep 1
echo "window $window, ${width}x${height}"

# A press held over several frames: the game polls its input once a frame, and the software
# renderer under Xvfb draws a frame in a few hundred milliseconds, more on a busy machine.
# A window made anew since it was found is found again.
click() {
  if ! xdotool mousemove --window "$window" $(($1 * width / 1024)) $(($2 * height / 768)) 2>/dev/null; then
    kill -0 $pid 2>/dev/null || return 0
    find_window
    xdotool mousemove --window "$window" $(($1 * width / 1024)) $(($2 * height / 768))
  fi
  sleep 0.3; xdotool mousedown 1; sleep 0.8; xdotool mouseup 1; sleep 0.5
}

# Runs the command given once a second until the game ends, which must be with code 0.
ends_with_0() {
  local how=$1
  shift
  for _ in $(seq 1 60); do
    kill -0 $pid 2>/dev/null || break
    "$@"
    sleep 1
  done
  kill -0 $pid 2>/dev/null && fail "the game did not end $how"
  wait $pid && code=0 || code=$?
  trap - EXIT
  [ "$code" -eq 0 ] || fail "exit code $code, ended $how"
}

# Until the chapter starts loading (the game saves its name then): "Start Game" once the logos
# are over, then "Skip Story" over the opening story.
deadline=$((SECONDS + 150))
until [ "$(where | cut -d' ' -f1)" = Garden ]; do
  [ $SECONDS -lt $deadline ] || fail "the Garden never started; saved: $(where)"
  click 222 108
  click 899 50
  sleep 1
done
echo "the Garden is loading"
shot loading

# The chapter's start saved no view yet; the save at the end stands the player in one.
if [ "$ending" = hangup ]; then
  for _ in $(seq 1 12); do
    click 512 500
    sleep 1
  done
  shot hangup
  kill -HUP $pid
  ends_with_0 "on the hang-up" true
  saved=$(where)
  case "$saved" in
    "Garden C1L"*) echo "ok: the hang-up saved the player at $saved and ended with code 0" ;;
    *) fail "the hang-up did not save where the player stands; saved: $saved" ;;
  esac
  exit 0
fi

# The link ahead of the first view, then the pause menu's "Quit to Main Menu", which saves where
# the player stands. Clicks while the chapter still loads or its opening movie plays change
# nothing there, and the view the link leads to has nothing under that point. The pause
# window's buttons take a press only once it is fully drawn, so that press is repeated. A
# machine slow enough to quit before the link was taken resumes with "Start Game" and goes on.
quit_to_menu() {
  click 60 712
  shot pause
  for _ in $(seq 1 15); do
    click 512 430
    sleep 1
    saved=$(where)
    [ "$saved" != "Garden " ] && return 0
  done
  return 1
}
saved=""
deadline=$((SECONDS + 300))
while [ "$saved" != "Garden C1L2V1" ]; do
  [ $SECONDS -lt $deadline ] || fail "never stood at Garden C1L2V1; saved: $(where)"
  for _ in $(seq 1 12); do
    click 512 500
    sleep 1
  done
  shot view
  if quit_to_menu; then
    echo "saved: $saved"
    [ "$saved" = "Garden C1L2V1" ] && break
    sleep 2
    click 222 108
  fi
done
shot menu

# "Exit" on the main menu, which comes back after the quit.
ends_with_0 "through Exit" click 222 298
echo "ok: reached C1L2V1, quit to the menu, left through Exit with code 0"
