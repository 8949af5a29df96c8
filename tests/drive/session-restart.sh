# Ends the program as the system ends it (SIGTERM) and starts it again on the
# same home, for the drive scenarios that source it (not run on its own):
#   terminate_and_restart [ARGS...]  SIGTERM, wait for the exit, start again with ARGS,
#                                    wait for its window (the scenario fails without one)
# shellcheck shell=bash disable=SC2154
terminate_and_restart() {
  kill -TERM "$ppid"
  for _ in $(seq 100); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
  env HOME="$work/home" QUORBEL_HOME="$work/qhome" XDG_RUNTIME_DIR="$work" "$exe" "$@" \
    >>"$work/stdout.log" 2>>"$work/stderr.log" &
  ppid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$ppid" 2>/dev/null | head -1 || true)
    [[ -n $win ]] && break
    sleep 0.1
  done
  [[ -n $win ]] || { echo "the program did not start again"; exit 1; }
  xdotool windowactivate --sync "$win" 2>/dev/null || true
}
