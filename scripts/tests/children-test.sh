#!/usr/bin/env bash
# scripts/children.sh signals a child only while it runs and is this shell's
# own: a running child is ended (and one that holds out against TERM is
# killed), a child that ended by itself is only waited for, a process that is
# not this shell's child is left alone though its number names a live process,
# and a group started with setsid goes whole.
set -uo pipefail
# shellcheck source=scripts/children.sh
source "$(dirname "$0")/../children.sh"
work=$(mktemp -d -t children-test.XXXXXX)
trap '[[ $BASHPID == "$$" ]] && rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sleep 30 &
running=$!
child_runs "$running" || fail "a running child is not seen running"
end_child "$running"
status=$?
[ "$status" -eq 143 ] || fail "a running child: status $status, not 143 (ended by TERM)"
child_runs "$running" && fail "an ended child is still seen running"

bash -c 'trap "" TERM; sleep 30' &
stubborn=$!
sleep 0.2
end_child "$stubborn" TERM 1
status=$?
[ "$status" -eq 137 ] || fail "a child that holds out against TERM: status $status, not 137 (killed)"

bash -c 'exit 3' &
ended=$!
while child_runs "$ended"; do sleep 0.05; done
end_child "$ended"
status=$?
[ "$status" -eq 3 ] || fail "a child that ended by itself: status $status, not its own 3"

# A process of another shell: its number names a live process, which is not
# this shell's to end. It ends by itself a moment later.
sh -c 'sleep 2 & echo $! >"$1"' sh "$work/pid"
stranger=$(cat "$work/pid")
kill -0 "$stranger" 2>/dev/null || fail "the stranger is not running to begin with"
child_runs "$stranger" && fail "another shell's child is seen as this shell's"
end_child "$stranger" || true
kill -0 "$stranger" 2>/dev/null || fail "another shell's child was ended"

setsid bash -c 'sleep 30 & echo $! >"$1"; wait' bash "$work/grandchild" &
group=$!
for _ in $(seq 100); do [ -s "$work/grandchild" ] && break; sleep 0.05; done
grandchild=$(cat "$work/grandchild")
end_group "$group"
for _ in $(seq 100); do kill -0 "$grandchild" 2>/dev/null || break; sleep 0.05; done
kill -0 "$grandchild" 2>/dev/null && fail "the group's other process outlived end_group"

exit $((failures > 0))
