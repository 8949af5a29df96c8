#!/usr/bin/env bash
# "Cut out" as the user sees it: on a virtual X screen, from the click's
# press to the cut-out's pixels on the server, N runs (5 unless told) for
# each delay of the press after the stroke's release (1000, 0, 100 and 300 ms
# unless told; the button is released at once), each a fresh start of the program on a 12 MP photo with a
# fresh home folder, driven through its accessibility tree by
# tests/drive/drive.sh with bench/cutout/cutout-click.py. One line of JSON per
# run:
#
#   scripts/bench-cutout-click.sh [--build DIR] [--runs N] [--delays "MS ..."] [--shots DIR]
#
# {"run": n, "at": the delay asked, "delay": ms the press came after the
# release, "first": ms, "drawn": ms, ...}, the times from the press as
# bench/cutout/CutOutClickWatch.cpp describes them; then a line per delay
# with the median of "drawn" on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
runs=5
delays="1000 0 100 300"
shots=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --delays) delays=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "bench-cutout-click.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
watch=$(find "$build/bench" -type f -name cutout_click_watch -perm -u+x 2>/dev/null | head -n 1)
if [[ -z "$watch" || ! -x "$build/app/quorbel" ]]; then
  echo "bench-cutout-click.sh: cutout_click_watch or the program is not built" >&2
  exit 1
fi
CUTOUT_CLICK_WATCH=$(cd "$(dirname "$watch")" && pwd)/cutout_click_watch
export CUTOUT_CLICK_WATCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for at in $delays; do
  drawn=()
  # A run that measured nothing (the program's start on a loaded machine can
  # fail the driver) is tried again, up to N more tries in all.
  run=0 tries=0
  while ((run < runs && tries < 2 * runs)); do
    tries=$((tries + 1))
    out=${shots:+$shots/at-$at-try-$tries}
    if CUTOUT_CLICK_DELAY_MS=$at tests/drive/drive.sh -b "$build" -o "${out:-$work/shots-$at-$tries}" \
         bench/cutout/cutout-click.py >"$work/drive-$at-$tries.log" 2>&1 &&
       line=$(grep -m1 '^cut-out click: {' "$work/drive-$at-$tries.log"); then
      run=$((run + 1))
      line=${line#cut-out click: }
      echo "{\"run\": $run, \"at\": $at, ${line#\{}"
      drawn+=("$(sed 's/.*"drawn": \([0-9.]*\).*/\1/' <<<"$line")")
    else
      echo "bench-cutout-click.sh: press at $at ms, try $tries measured nothing:" >&2
      tail -n 5 "$work/drive-$at-$tries.log" >&2
    fi
  done
  if ((${#drawn[@]})); then
    printf '%s\n' "${drawn[@]}" | sort -n |
      awk -v at="$at" '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
           printf "bench-cutout-click.sh: pressed %d ms after the stroke, press to drawn, median of %d: %.1f ms\n", at, NR, m}' >&2
  fi
done
