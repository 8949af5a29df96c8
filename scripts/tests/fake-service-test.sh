#!/usr/bin/env bash
# fake-service.sh with a wrong option prints what the fake took amiss and the
# script's usage, which names every option the fake's parser takes, and exits
# with 2; with good options it prints the line to export, naming a fake that
# runs. FAKE_SERVICE_BUILD names the build folder.
set -uo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/fake-service.sh
err=$(mktemp)
trap 'rm -f "$err"' EXIT
# Every option the fake reads (its parser compares each argument with one).
project=$(cd "$(dirname "$0")/../.." && pwd)
parser=$project/api/tests/support/FakeServiceProgram.cpp
fake=$(readlink -f "${FAKE_SERVICE_BUILD:-$project/build}/api/quorbel_fake_service")
mapfile -t options < <(grep -oE 'argument == QLatin1String\("--[a-z-]+"\)' "$parser" | grep -oE -- '--[a-z-]+')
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
[ "${#options[@]}" -ge 9 ] || fail "the fake's options were not found in $parser (${options[*]})"
for option in "${options[@]}"; do
  grep -qE -- "^  $option( |$)" "$err" || fail "the usage does not list $option"
done

line=$("$script" --cards 3 2>"$err")
status=$?
if [ "$status" -ne 0 ] || ! grep -q "^export QUORBEL_API_BASE=http://127.0.0.1:[0-9]* .*FAKE_SERVICE_PID=[0-9]*$" <<<"$line"; then
  fail "a good start: status $status, '$line'"
else
  eval "$line"
  # The fake is not this shell's child (the script that started it has ended),
  # so its number is signalled only once it is seen to name that very fake.
  if [ "$(readlink "/proc/$FAKE_SERVICE_PID/exe" 2>/dev/null)" = "$fake" ]; then
    kill "$FAKE_SERVICE_PID"
  else
    fail "the fake of a good start does not run"
  fi
fi
exit $((failures > 0))
