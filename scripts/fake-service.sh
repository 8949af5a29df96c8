#!/usr/bin/env bash
# Starts the community fake (build/api/quorbel_fake_service) in the background
# and prints the line to export before running the program against it:
#   eval "$(scripts/fake-service.sh [OPTION...])"   # sets QUORBEL_API_BASE and FAKE_SERVICE_PID
# QUORBEL_STATIC_BASE is set to the fake too, which serves the shop's packages
# and their pictures.
# Stop it with: kill "$FAKE_SERVICE_PID". FAKE_SERVICE_BUILD names another
# build folder (scripts/sanitize.sh runs the sanitized fake).
#
# Options (api/tools/FakeServiceMain.cpp says what each does):
#   --require-sign-in  --slow-pages MS  --slow-settings MS  --cards N
#   --fail /PATH=KIND  --fail-once /PATH=KIND  --port N
# A wrong option makes the fake say what it took amiss; the script then prints
# that, these lines, and exits with 2.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  cat >&2 <<'USAGE'
usage: eval "$(scripts/fake-service.sh [OPTION...])"
options (api/tools/FakeServiceMain.cpp says what each does):
  --require-sign-in  --slow-pages MS  --slow-settings MS  --cards N
  --fail /PATH=KIND  --fail-once /PATH=KIND  --port N
USAGE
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
