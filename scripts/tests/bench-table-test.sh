#!/usr/bin/env bash
# The bench table made again from a run's results (bench.sh --table-only)
# says beside each figure with a goal whether it meets it, labels the
# cut-out's clicks by when the press came and by the load beside them, and
# sets the caller's-order frame beside the memcpy it is measured against.
set -uo pipefail
bench=$(cd "$(dirname "$0")/.." && pwd)/bench.sh
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
results=$build/bench-results
mkdir -p "$results"
printf '%s\n' 0.5 0.6 3 >"$results/run.txt"
cat >"$results/cutout_click.jsonl" <<'JSON'
{"run": 1, "at": 0, "first": 20, "drawn": 240, "delay": 30}
{"run": 2, "at": 0, "first": 20, "drawn": 260, "delay": 31}
{"run": 1, "at": 0, "load": 15, "first": 20, "drawn": 410, "delay": 40}
JSON
gbench() { # NAME MS: one iteration of a Google Benchmark run
  printf '{"name": "%s", "run_name": "%s", "run_type": "iteration", "real_time": %s, "time_unit": "ms"}' "$1" "$1" "$2"
}
{
  echo '{"benchmarks": ['
  gbench "Ref/Memcpy/min_time:0.300" 5.0; echo ,
  gbench "Frame/CallerOrder/isa:1/min_time:0.300" 4.0; echo ,
  gbench "Frame/Usual/isa:1/min_time:0.300" 12.5
  echo ']}'
} >"$results/effects.json"

out=$("$bench" --build "$build" --table-only 2>&1)
failures=0
expect() { # expect PATTERN: a line of the table matches it
  if ! grep -qE -- "$1" <<<"$out"; then
    echo "FAIL: no line of the table matches /$1/"
    failures=$((failures + 1))
  fi
}
expect 'load 0.5 before and 0.6 after\. Medians of 3 repetitions'
expect '^\| cut-out click to drawn: "Cut out" pressed on screen 0 ms after the stroke.s release, the press .* \| < 300 ms \| 250 ms \(median of 2; 240 ms–260 ms\): \*\*met\*\* \| .*the press came 30 ms after'
expect '^\| cut-out click to drawn: "Cut out" pressed on screen 0 ms after the stroke.s release, beside stress-ng on 15 cores, .* \| < 300 ms \| 410 ms .*: \*\*not met\*\* \|'
expect '^\| the frame of statics in the caller.s order .* AVX2: ratio to memcpy \| ≤ 1\.5× \| 0\.80× \(4\.0 ms\): \*\*met\*\* \| memcpy 5\.0 ms \|'
expect '^\| the usual call frame .* AVX2: ratio to memcpy \| ≤ 1\.5× \| 2\.50× \(12 ms\): \*\*not met\*\* \|'
if [ "$failures" -ne 0 ]; then
  echo "$out"
  exit 1
fi
echo "bench table: $(grep -c '^| ' <<<"$out") lines checked"
