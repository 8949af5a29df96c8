#!/usr/bin/env bash
# The bench table made again from a run's results (bench.sh --table-only)
# says beside each figure with a goal whether it meets it, labels the
# cut-out's clicks by when the press came and by the load beside them, and
# sets the caller's-order frame beside the memcpy it is measured against.
# Beside a run on another kind of machine (an AVX2-only run here, one with
# AVX-512 kept from elsewhere) every row gives each machine's figure, a goal
# reads met only where both meet it, and a run kept with --keep makes the
# same table again.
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

out=$("$bench" --build "$build" --machines "$build/none" --table-only 2>&1)
failures=0
expect() { # expect PATTERN: a line of the table matches it
  if ! grep -qE -- "$1" <<<"$out"; then
    echo "FAIL: no line of the table matches /$1/"
    failures=$((failures + 1))
  fi
}
expect 'load 0.5 before and 0.6 after\. Medians of 3 repetitions'
expect 'No other kind of machine has results kept, so the verdicts hold on the [A-Za-z0-9 -]+ machine alone\.$'
expect '^\| cut-out click to drawn: "Cut out" pressed on screen 0 ms after the stroke.s release, the press .* \| < 300 ms \| 250 ms \(median of 2; 240 ms–260 ms\): \*\*met\*\* \| .*the press came 30 ms after'
expect '^\| cut-out click to drawn: "Cut out" pressed on screen 0 ms after the stroke.s release, beside stress-ng on 15 cores, .* \| < 300 ms \| 410 ms .*: \*\*not met\*\* \|'
expect '^\| the frame of statics in the caller.s order .* AVX2: ratio to memcpy \| ≤ 1\.5× \| 0\.80× \(4\.0 ms\): \*\*met\*\* \| memcpy 5\.0 ms \|'
expect '^\| the usual call frame .* AVX2: ratio to memcpy \| ≤ 1\.5× \| 2\.50× \(12 ms\): \*\*not met\*\* \|'

# Two kinds of machine: this build's run on an AVX2-only processor, and an
# AVX-512 one with VBMI kept in the machines folder.
avx2=$build/avx2/bench-results
kept=$build/machines
mkdir -p "$avx2" "$kept/avx512-vbmi"
printf '%s\n' 0.5 0.6 3 >"$avx2/run.txt"
printf '%s\n' "AMD EPYC (family 25, model 1)" "plain, AVX2" 15 2027-01-01 >"$avx2/machine.txt"
printf '%s\n' 1.0 1.1 9 >"$kept/avx512-vbmi/run.txt"
printf '%s\n' "AMD EPYC (family 26, model 2)" "plain, AVX2, AVX-512 (bw cd dq f vbmi vl)" 15 2027-01-02 \
  >"$kept/avx512-vbmi/machine.txt"
{ # three repetitions of the in-place frame: the table takes their median
  echo '{"benchmarks": ['
  gbench "Ref/Memcpy/min_time:0.300" 5.0; echo ,
  gbench "Frame/SourceInDestination/isa:1/min_time:0.300" 9.0; echo ,
  gbench "Frame/SourceInDestination/isa:1/min_time:0.300" 6.6; echo ,
  gbench "Frame/SourceInDestination/isa:1/min_time:0.300" 6.5; echo ,
  gbench "Frame/CallerOrder/isa:1/min_time:0.300" 4.6; echo ,
  gbench "Statics/effect_retro/size:0/isa:1/min_time:0.300" 98; echo ,
  gbench "Statics/effect_sharpen_dodger/size:0/isa:1/min_time:0.300" 35
  echo ']}'
} >"$avx2/effects.json"
{
  echo '{"benchmarks": ['
  gbench "Ref/Memcpy/min_time:0.300" 4.0; echo ,
  gbench "Frame/SourceInDestination/isa:1/min_time:0.300" 6.2; echo ,
  gbench "Frame/SourceInDestination/isa:2/min_time:0.300" 5.6; echo ,
  gbench "Frame/CallerOrder/isa:1/min_time:0.300" 3.6; echo ,
  gbench "Statics/effect_retro/size:0/isa:1/min_time:0.300" 90; echo ,
  gbench "Statics/effect_retro/size:0/isa:2/min_time:0.300" 26; echo ,
  gbench "Statics/effect_sharpen_dodger/size:0/isa:1/min_time:0.300" 26.5; echo ,
  gbench "Statics/effect_sharpen_dodger/size:0/isa:2/min_time:0.300" 14
  echo ']}'
} >"$kept/avx512-vbmi/effects.json"
out=$("$bench" --build "$build/avx2" --machines "$kept" --table-only 2>&1)
in_place='^\| the frame of cores that run in place .* 12 MP, '
expect 'The AVX2 machine: AMD EPYC \(family 25, model 1\), 15 cores, on 2027-01-01; instruction levels: plain, AVX2; load 0\.5 before and 0\.6 after\. Medians of 3'
expect 'The AVX-512 with VBMI machine: AMD EPYC \(family 26, model 2\), 15 cores, on 2027-01-02; .*load 1\.0 before'
# met on the AVX2 machine (1.32×), missed at the same level on the AVX-512 one
expect "${in_place}AVX2: ratio to memcpy \| ≤ 1\.5× \| AVX2 machine: 1\.32× \(6\.6 ms\); AVX-512 with VBMI machine: 1\.55× \(6\.2 ms\): \*\*not met on the AVX-512 with VBMI machine\*\* \| AVX2 machine: memcpy 5\.0 ms; AVX-512 with VBMI machine: memcpy 4\.0 ms \|"
expect '^\| the frame of statics in the caller.s order .* AVX2: ratio to memcpy \| ≤ 1\.5× \| AVX2 machine: 0\.92× \(4\.6 ms\); AVX-512 with VBMI machine: 0\.90× \(3\.6 ms\): \*\*met\*\* \|'
# a level only one kind of machine has is judged on that kind, and says so
expect "${in_place}AVX-512: ratio to memcpy \| ≤ 1\.5× \| AVX-512 with VBMI machine: 1\.40× \(5\.6 ms\): \*\*met \(measured on the AVX-512 with VBMI machine alone\)\*\* \|"
expect '^\| retro at 12 MP, AVX2 \| < 100 ms, ≤ 2× AVX-512 \| AVX2 machine: 98 ms; AVX-512 with VBMI machine: 90 ms: \*\*not met on the AVX-512 with VBMI machine; AVX2 machine: < 100 ms met; ≤ 2× AVX-512 not measurable here\*\* \| AVX-512 with VBMI machine: 3\.46× AVX-512 \(26 ms\) \|'
# met where it can be told, and the kind that cannot tell says why
expect '^\| sharpen_dodger at 12 MP, AVX2 \| ≤ 2× AVX-512 \| AVX2 machine: 35 ms; AVX-512 with VBMI machine: 26 ms: \*\*met on the AVX-512 with VBMI machine; AVX2 machine: ≤ 2× AVX-512 not measurable here \(no AVX-512\)\*\* \|'

# --keep puts the AVX2 run beside the AVX-512 one; a table from the kept
# runs alone gives the same figures, and this build's run stands for its kind
# in place of the one kept of the same kind.
"$bench" --build "$build/avx2" --machines "$kept" --table-only --keep >/dev/null 2>&1
mkdir -p "$build/empty"
out=$("$bench" --build "$build/empty" --machines "$kept" --table-only 2>&1)
expect "${in_place}AVX2: ratio to memcpy \| ≤ 1\.5× \| AVX2 machine: 1\.32× \(6\.6 ms\); AVX-512 with VBMI machine: 1\.55× \(6\.2 ms\): \*\*not met on the AVX-512 with VBMI machine\*\*"
expect 'The AVX2 machine: AMD EPYC \(family 25, model 1\), 15 cores, on 2027-01-01; .*Medians of 3'
out=$("$bench" --build "$build/avx2" --machines "$kept" --table-only 2>&1)
if [ "$(grep -c 'AVX2 machine: 1\.32×' <<<"$out")" -ne 1 ]; then
  echo "FAIL: the AVX2 run is shown other than once beside its kept copy"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$out"
  exit 1
fi
echo "bench table: every check held"
