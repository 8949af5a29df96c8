#!/usr/bin/env bash
# Runs the test suite on a machine loaded to the full, to find the tests that
# pass on a quiet machine and fail on a busy one (a fixed wait that runs out,
# a port given back and taken by someone else, an order of events that only
# holds when the test thread is quick).
#
#   scripts/load-test.sh [--no-build] [CTEST-ARGUMENT...]
#
# Builds build/ (unless --no-build), starts stress-ng with one CPU worker on
# every core, and runs ctest beside it with twice as many tests at a time as
# there are cores, each with a limit of 600 s; the arguments after the
# options go to ctest (-R PATTERN picks tests). ctest's output is kept in
# build/load-test/ctest.log, and the script prints how long the run took and
# the tests that failed, and exits with ctest's status. stress-ng is stopped
# when the run ends, however it ends. LOAD names the number of stress-ng
# workers (the cores), JOBS the tests run at a time (twice the cores).
#
# The machine is shared: a loaded run takes it whole for twenty minutes or
# more, so run it when you mean to, not in a loop.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/children.sh
source scripts/children.sh
# Every core the machine has, whatever nproc is told to say to keep builds small.
cores=$(getconf _NPROCESSORS_ONLN)
load=${LOAD:-$cores}
jobs=${JOBS:-$((2 * cores))}

build=1
if [[ ${1:-} == --no-build ]]; then
  build=0
  shift
fi
command -v stress-ng >/dev/null || scripts/deps.sh
[[ $build -eq 1 ]] && scripts/build.sh build
out=build/load-test
mkdir -p "$out"

stress-ng --cpu "$load" --cpu-method matrixprod --quiet >"$out/stress-ng.log" 2>&1 &
stress=$!
trap '[[ $BASHPID == "$$" ]] && { end_child "$stress" || true; }' EXIT

start=$(date +%s)
status=0
(cd build && ctest --output-on-failure --timeout 600 -j "$jobs" "$@") >"$out/ctest.log" 2>&1 || status=$?
took=$(($(date +%s) - start))

echo "load-test.sh: $load stress-ng workers, $jobs tests at a time, $((took / 60))m$((took % 60))s"
grep -E '^[0-9]+% tests passed' "$out/ctest.log" || true
sed -n '/^The following tests FAILED:/,$p' "$out/ctest.log"
echo "load-test.sh: the whole output is in $out/ctest.log"
exit $status
