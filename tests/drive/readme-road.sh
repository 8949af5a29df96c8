#!/usr/bin/env bash
# The road a newcomer walks with the README's Quick start alone, on a clone of
# the project:
#   tests/drive/readme-road.sh CLONE SHOTS
# Starts CLONE's ./run.sh (which installs what is missing, builds, starts the
# bundled stand-in of the community service and the program as its child) on
# a virtual screen of its own with a window manager (so that the window's
# title shows in the shots), as a user with a fresh home, waits for the
# window (a fresh clone builds first, which may take long), and walks the
# Quick start's sign-in by mouse and keyboard alone (xdotool), as a user
# does: the Profile tab, "ann" and "s3cret pass" in the sign-in page's
# fields, Sign In, her profile. Each step keeps a shot in SHOTS and the
# window's title is printed; run.sh's own output goes to SHOTS/run.log.
# The clicks are at the places the controls take in a window of 1280 x 800:
# the Profile tab at the bottom bar's right end, the sign-in card in the
# window's middle. At the end the program is ended as the system ends it
# (SIGTERM, to the program run.sh started and still waits for), and run.sh
# ends its stand-in itself.
set -euo pipefail
(($# == 2)) || { echo "usage: $0 CLONE SHOTS" >&2; exit 2; }
clone=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
work=$(mktemp -d)
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

xpid="" wmpid="" rpid=""
end() {
  if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then kill -TERM "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; fi
}
cleanup() {
  local program=""
  if [[ -n $rpid ]] && kill -0 "$rpid" 2>/dev/null; then
    # The program is run.sh's child while run.sh waits for it.
    program=$(ps -o pid=,comm= --ppid "$rpid" | awk '$2 == "quorbel" { print $1; exit }')
    if [[ -n $program ]]; then kill -TERM "$program" 2>/dev/null || true; fi
    for _ in $(seq 300); do kill -0 "$rpid" 2>/dev/null || break; sleep 0.1; done
    end "$rpid"
  fi
  end "$wmpid"
  end "$xpid"
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "readme-road: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -1 "$work/display")
export DISPLAY
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
HOME=$work/home openbox --sm-disable >/dev/null 2>&1 &
wmpid=$!
echo "readme-road: display $DISPLAY"

shot() { import -window root "$shots/$1.png"; echo "readme-road: shot $1"; }

(cd "$clone" && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" ./run.sh) >"$shots/run.log" 2>&1 &
rpid=$!

win=""
for _ in $(seq 3600); do
  kill -0 "$rpid" 2>/dev/null || { echo "readme-road: run.sh ended before a window showed" >&2; tail -20 "$shots/run.log" >&2; exit 1; }
  win=$(xdotool search --onlyvisible --name '^Quorbel' 2>/dev/null | head -1 || true)
  [[ -n $win ]] && break
  sleep 1
done
[[ -n $win ]] || { echo "readme-road: no window in an hour" >&2; exit 1; }
sleep 3
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "readme-road: window titled \"$(xdotool getwindowname "$win")\", ${WIDTH}x$HEIGHT"
shot 01-first-window

# at X Y [PAUSE]: a click at the window's point X,Y; a negative X or Y counts
# from the right or bottom edge.
at() {
  local x=$1 y=$2
  ((x < 0)) && x=$((WIDTH + x))
  ((y < 0)) && y=$((HEIGHT + y))
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep "${3:-2}"
}
middle=$((WIDTH / 2)) top=$((HEIGHT / 2))

at -155 -26                      # Profile
shot 02-sign-in-page
at "$middle" $((top - 149)) 0.5  # Username
xdotool type --delay 40 "ann"
at "$middle" $((top - 107)) 0.5  # Password
xdotool type --delay 40 "s3cret pass"
shot 03-typed
at "$middle" $((top - 65)) 5     # Sign In
shot 04-signed-in-profile
echo "readme-road: window titled at the end \"$(xdotool getwindowname "$win")\""
