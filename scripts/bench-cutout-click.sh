#!/usr/bin/env bash
# "Cut out" as the user sees it: on a virtual X screen, from the click's
# release to the cut-out's pixels on the server, N runs (5 unless told), each
# a fresh start of the program on a 12 MP photo with a fresh home folder,
# driven through its accessibility tree by tests/drive/drive.sh with
# bench/cutout/cutout-click.py. One line of JSON per run:
#
#   scripts/bench-cutout-click.sh [--build DIR] [--runs N] [--shots DIR]
#
# {"run": n, "first": ms, "drawn": ms, ...}, the times as
# bench/cutout/CutOutClickWatch.cpp describes them; then a last line with the
# median of "drawn" on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
runs=5
shots=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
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
drawn=()
# A run that measured nothing (the program's start on a loaded machine can
# fail the driver) is tried again, up to N more tries in all.
run=0 tries=0
while ((run < runs && tries < 2 * runs)); do
  tries=$((tries + 1))
  out=${shots:+$shots/try-$tries}
  if tests/drive/drive.sh -b "$build" -o "${out:-$work/shots-$tries}" bench/cutout/cutout-click.py \
       >"$work/drive-$tries.log" 2>&1 && line=$(grep -m1 '^cut-out click: {' "$work/drive-$tries.log"); then
    run=$((run + 1))
    line=${line#cut-out click: }
    echo "{\"run\": $run, ${line#\{}"
    drawn+=("$(sed 's/.*"drawn": \([0-9.]*\).*/\1/' <<<"$line")")
  else
    echo "bench-cutout-click.sh: try $tries measured nothing:" >&2
    tail -n 5 "$work/drive-$tries.log" >&2
  fi
done
if ((${#drawn[@]})); then
  printf '%s\n' "${drawn[@]}" | sort -n |
    awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
         printf "bench-cutout-click.sh: click to drawn, median of %d: %.1f ms\n", NR, m}' >&2
fi
