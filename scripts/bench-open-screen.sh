#!/usr/bin/env bash
# Opening a 12 MP photo as the user sees it: on a virtual X screen, from
# starting the program with the photo to the photo's pixels on the server,
# for an upright JPEG and one turned by its EXIF tag, and from handing the
# photo to a running copy to its pixels. Each way N times (5 unless told),
# each start with a fresh home folder; one line of JSON per run:
#
#   scripts/bench-open-screen.sh [--build DIR] [--runs N] [--shots DIR]
#
# {"way": ..., "window": ms, "pixels": ms, "drawn": ms, ...}, the times as
# bench/shell/ScreenOpenWatch.cpp describes them. The program runs in a D-Bus
# session of its own, as on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/children.sh
source scripts/children.sh
project=$PWD
build=build
runs=5
shots=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "bench-open-screen.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
watch=$(find "$build/bench" -type f -name screen_open_watch -perm -u+x 2>/dev/null | head -n 1)
program=$build/app/quorbel
if [[ -z "$watch" || ! -x "$program" ]]; then
  echo "bench-open-screen.sh: screen_open_watch or the program is not built" >&2
  exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/quorbel
command -v Xvfb >/dev/null || { echo "bench-open-screen.sh: Xvfb is missing (scripts/deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
  end_child "$xvfb" || true
  rm -rf "$work"
}
trap '[[ $BASHPID == "$$" ]] && cleanup' EXIT
# A black root (-br), so that the first change is the window.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -br -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "bench-open-screen.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

photos=$project/tests/photos
for way in upright turned hand-over; do
  case $way in
    upright) photo=$photos/lane-12mp.jpg; options=() ;;
    turned) photo=$photos/lane-12mp-turned.jpg; options=() ;;
    hand-over) photo=$photos/lane-12mp.jpg; options=(--hand-over) ;;
  esac
  for run in $(seq "$runs"); do
    home=$work/home-$way-$run
    mkdir -p "$home" && chmod 700 "$home"
    shot=()
    [[ -n "$shots" ]] && mkdir -p "$shots" && shot=(--shot "$shots/$way-$run.ppm")
    if line=$(HOME=$home QUORBEL_HOME=$home QUORBEL_ASSETS=$project/assets XDG_RUNTIME_DIR=$home \
                dbus-run-session -- "$watch" "${options[@]}" "${shot[@]}" "$program" "$photo" \
                2>>"$work/stderr"); then
      echo "{\"way\": \"$way\", \"run\": $run, ${line#\{}"
    else
      echo "bench-open-screen.sh: $way run $run measured nothing:" >&2
      tail -n 5 "$work/stderr" >&2
    fi
  done
done
