# Ending a script's own helpers, for the scripts that source it. A pid is
# signalled only while it is a child of this shell that bash has not yet seen
# end: once bash has reaped a child its number is free, and on a busy machine
# (pids wrap at pid_max) it soon names some other process, which a kill of the
# remembered number would hit. So no pid is ever read back from a file, taken
# from another shell, or signalled after its process may have ended.
#   child_runs PID                 true while PID is this shell's child and has not ended
#   end_child PID [SIGNAL [SECS]]  sends SIGNAL (TERM) if it still runs, waits SECS (10)
#                                  for its end, then KILL; its exit status, 0 without PID
#   end_group PID [SIGNAL [SECS]]  the same for a child started with setsid, to its whole
#                                  process group (while the child leads it, no other
#                                  process can hold that number)
# A child that a signal ends before it has started its program is still a copy
# of the script, and bash runs the script's EXIT trap in it: the scripts' traps
# act only in the script's own process ([[ $BASHPID == "$$" ]] && ...).
# shellcheck shell=bash

child_runs() {
  local pid
  [[ -n ${1:-} ]] || return 1
  # jobs lists only this shell's own background jobs, and -r those bash has not
  # seen end; a subshell's list is empty.
  for pid in $(jobs -pr); do
    [[ $pid == "$1" ]] && return 0
  done
  return 1
}

end_child() {
  ending_child "$1" "${1:-}" "${2:-TERM}" "${3:-10}"
}

end_group() {
  ending_child "${1:-}" "-${1:-}" "${2:-TERM}" "${3:-10}"
}

# ending_child PID TARGET SIGNAL SECONDS: TARGET is PID or its group, -PID.
ending_child() {
  local pid=$1 target=$2 signal=$3 seconds=$4 status=0 tick
  [[ -n $pid ]] || return 0
  if child_runs "$pid"; then
    kill -s "$signal" -- "$target" 2>/dev/null || true
    for ((tick = 0; tick < seconds * 10; tick++)); do
      child_runs "$pid" || break
      sleep 0.1
    done
    child_runs "$pid" && { kill -s KILL -- "$target" 2>/dev/null || true; }
  fi
  wait "$pid" 2>/dev/null || status=$?
  return "$status"
}
