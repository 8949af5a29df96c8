#!/usr/bin/env bash
# fake-service.sh with a wrong option prints what the fake took amiss and the
# script's usage, and exits with 2; with good options it prints the line to
# export, naming a fake that runs. FAKE_SERVICE_BUILD names the build folder.
set -uo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/fake-service.sh
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0
fail() { echo "FAIL: $*"; cat "$err"; failures=$((failures + 1)); }

for wrong in "--nonsense" "--cards many" "--fail /x=teapot"; do
  # shellcheck disable=SC2086 # the options are split on purpose
  out=$("$script" $wrong 2>"$err")
  status=$?
  [ "$status" -eq 2 ] || fail "$wrong: status $status, not 2"
  [ -z "$out" ] || fail "$wrong: printed '$out' to export"
  grep -q "^fake-service.sh: .*${wrong%% *}" "$err" || fail "$wrong: the fake's own error is missing"
  grep -q -- "--require-sign-in" "$err" || fail "$wrong: the usage is missing"
  ! grep -qi "kill" "$err" || fail "$wrong: kill spoke"
done

line=$("$script" --cards 3 2>"$err")
status=$?
if [ "$status" -ne 0 ] || ! grep -q "^export QUORBEL_API_BASE=http://127.0.0.1:[0-9]* .*FAKE_SERVICE_PID=[0-9]*$" <<<"$line"; then
  fail "a good start: status $status, '$line'"
else
  eval "$line"
  kill -0 "$FAKE_SERVICE_PID" 2>/dev/null || fail "the fake of a good start does not run"
  kill "$FAKE_SERVICE_PID"
fi
exit $((failures > 0))
