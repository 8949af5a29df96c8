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

# A good start, run under a reaper of its own: the fake outlives the script
# that started it and, orphaned, becomes the reaper's child, which ends it
# while it is still its own unreaped child (its number cannot have gone to
# another process).
line=$(python3 - "$script" --cards 3 2>"$err" <<'EOF'
import ctypes, os, re, signal, subprocess, sys
PR_SET_CHILD_SUBREAPER = 36
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
    sys.exit("no reaper: " + os.strerror(ctypes.get_errno()))
started = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, text=True)
print(started.stdout.strip())
print(f"status {started.returncode}")
found = re.search(r"FAKE_SERVICE_PID=([0-9]+)$", started.stdout.strip())
if found:
    pid = int(found.group(1))
    with open(f"/proc/{pid}/stat") as stat:
        parent = int(stat.read().rsplit(")", 1)[1].split()[1])
    if parent != os.getpid():
        sys.exit(f"the fake {pid} is not this reaper's child")
    print("fake " + os.readlink(f"/proc/{pid}/exe"))
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
EOF
)
export_line=$(sed -n 1p <<<"$line")
if ! grep -q "^status 0$" <<<"$line" ||
   ! grep -q "^export QUORBEL_API_BASE=http://127.0.0.1:[0-9]* .*FAKE_SERVICE_PID=[0-9]*$" <<<"$export_line"; then
  fail "a good start: '$line'"
elif ! grep -qxF "fake $fake" <<<"$line"; then
  fail "the fake of a good start does not run: '$line'"
fi
exit $((failures > 0))
