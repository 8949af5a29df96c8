#!/usr/bin/env bash
# Pictures of the program for the README: runs drive scenarios on a virtual
# screen and keeps one shot of each page in docs/screenshots/ (or OUT):
# home, the editor with a photo, the effect page, the crop page, the cut-out
# page, a collage, the drawing page, the feed and a profile against the
# community fake, the shop against a small shop of its own, and the home page
# again on a 1920 x 1080 screen. The window fills each screen, as a maximized
# window does.
#   scripts/screenshots.sh [OUT]
# Needs the program, the engines and the community fake built in build/;
# tests/drive/drive.sh runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/children.sh
source scripts/children.sh
out=${1:-docs/screenshots}
drive=tests/drive/drive.sh
photo=$PWD/tests/photos/coffee.png
work=$(mktemp -d /tmp/screenshots.XXXXXX)
shop=""
trap '[[ $BASHPID == "$$" ]] && { end_child "$shop" || true; rm -rf "$work"; }' EXIT
mkdir -p "$out"
export QUORBEL_ASSETS=$PWD/assets

# Runs a scenario (against the service its drive line names, the community
# fake unless it says otherwise; SERVICE, a -f value, overrides that), with
# the drive's own keyring as a desktop has one; keeps the named shots under
# the names given.
#   take SCENARIO SIZE "SHOT:NAME ..." [PROGRAM ARGS...]
take() {
  local scenario=$1 size=$2 pairs=$3
  shift 3
  local shots=$work/$(basename "$scenario" .sh)-$size
  "$drive" -M -k -s "$size" ${SERVICE:+-f "$SERVICE"} -o "$shots" "$scenario" -- "$@" | grep -v '^shot ' || true
  for pair in $pairs; do
    if [[ -r $shots/${pair%%:*}.png ]]; then
      cp "$shots/${pair%%:*}.png" "$out/${pair##*:}.png"
    else
      echo "screenshots.sh: $scenario left no shot ${pair%%:*}" >&2
    fi
  done
}

take tests/drive/screenshots-editor.sh 1280x800 \
  "editor:editor crop:crop draw:draw effect:effect" "$photo"
take tests/drive/screenshots-cutout.sh 1280x800 "cutout:cutout" "$photo"
take tests/drive/screenshots-collage.sh 1280x800 "collage:collage"

take tests/drive/screenshots-home.sh 1280x800 "home:home"
take tests/drive/screenshots-home.sh 1920x1080 "home:home-wide"
take tests/drive/screenshots-feed.sh 1280x800 "feed:feed"
take tests/drive/profile.sh 1280x800 "01-own-posts:profile"

# The shop binds a free port itself and holds it; it names the port once it
# listens, and the drive starts when that line has come.
tests/drive/shop-home-content.sh "$work/shop" 0 >"$work/shop.port" 2>/dev/null &
shop=$!
for _ in $(seq 600); do
  [[ -s $work/shop.port ]] && break
  child_runs "$shop" || break
  sleep 0.1
done
port=$(head -1 "$work/shop.port")
[[ -n $port ]] || { echo "screenshots.sh: the shop did not start" >&2; exit 1; }
SERVICE=env QUORBEL_API_BASE=http://127.0.0.1:$port/ QUORBEL_STATIC_BASE=http://127.0.0.1:$port/ \
  take tests/drive/shop-home.sh 1280x800 "shop-home-01-promoted:shop" "$photo"
ls "$out"
