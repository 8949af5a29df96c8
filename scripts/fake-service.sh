#!/usr/bin/env bash
# Starts the community fake (build/api/quorbel_fake_service) in the background
# and prints the line to export before running the program against it:
#   eval "$(scripts/fake-service.sh [OPTION...])"   # sets QUORBEL_API_BASE and FAKE_SERVICE_PID
# QUORBEL_STATIC_BASE is set to the fake too, which serves the shop's packages
# and their pictures.
# Stop it with: kill "$FAKE_SERVICE_PID". FAKE_SERVICE_BUILD names another
# build folder (scripts/sanitize.sh runs the sanitized fake).
#
# Options (api/tools/FakeServiceMain.cpp says more of each):
#   --require-sign-in     every start asks to sign in first
#   --slow-pages MS       the feeds' later pages come MS late
#   --slow-settings MS    the program's settings come MS late
#   --cards N             the feeds and explore hold N cards
#   --fail /PATH=KIND     every request to /PATH fails with KIND (401, 500, ...,
#                         garbage, drop, lost, stored, stall, null, deep-arrays, deep-objects,
#                         corrupt-picture, huge-picture); repeatable; /=KIND
#                         answers every request so
#   --fail-once /PATH=KIND  the same for the next request only
#   --fail-after /AFTER /PATH=KIND  as --fail, once a request to /AFTER has come
#   --fail-changes KIND   every change (not GET/HEAD, not the sign-in) fails with KIND
#   --fail-changes-once KIND  the same for the first change to each path only
#   --late /PATH=MS       answers to /PATH leave MS late, after the change is done
#   --port N              listens on port N (a free one by default)
#   --photos DIR          the photos its pictures are made of (tests/photos)
#   --log-requests        writes every request it gets to its standard error
# A wrong option makes the fake say what it took amiss; the script then prints
# that, the options, and exits with 2.
set -euo pipefail
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$(dirname "$0")/.."
# The options as the lines above list them.
usage() {
  # shellcheck disable=SC2016 # printed as it stands
  echo 'usage: eval "$(scripts/fake-service.sh [OPTION...])"' >&2
  sed -n '/^# Options/,/^# A wrong option/{/^# A wrong option/!s/^# //p}' "$self" >&2
}
exe=${FAKE_SERVICE_BUILD:-build}/api/quorbel_fake_service
[[ -x $exe ]] || { echo "fake-service.sh: build $exe first" >&2; exit 2; }
out=$(mktemp /tmp/fake-service.XXXXXX)
err=$(mktemp /tmp/fake-service-err.XXXXXX)
trap 'rm -f "$out" "$err"' EXIT
# The fake keeps writing its warnings to the error file after the script has
# removed it: nobody reads them, as before.
"$exe" "$@" >"$out" 2>"$err" &
pid=$!
# Its address is its first line; until then it is starting (a sanitized fake
# on a loaded machine takes seconds), or it has ended.
for _ in $(seq 600); do
  [[ -s $out ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
base=$(head -1 "$out")
if [[ -z $base ]]; then
  status=0
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echo "fake-service.sh: the fake did not start within a minute" >&2
    exit 1
  fi
  wait "$pid" || status=$?
  [[ -s $err ]] && sed 's/^/fake-service.sh: /' "$err" >&2
  if [[ $status -eq 2 ]]; then
    usage
    exit 2
  fi
  echo "fake-service.sh: the fake ended with status $status before it started" >&2
  exit 1
fi
echo "export QUORBEL_API_BASE=${base%/} QUORBEL_STATIC_BASE=$base QUORBEL_OUTSIDE_BASE=${base%/}/outside/ FAKE_SERVICE_PID=$pid"
