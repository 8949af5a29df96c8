# Ends the program as the system ends it (SIGTERM) and starts it again on the
# same home, for the drive scenarios that source it (not run on its own):
#   terminate_and_restart [ARGS...]  SIGTERM, wait for the exit, start again with ARGS,
#                                    wait for its window (the scenario fails without one)
# shellcheck shell=bash disable=SC2154
terminate_and_restart() {
  program_end
  program_start "$@"
}
#   kill_and_restart [ARGS...]       the same after SIGKILL (a crash or a power cut as the
#                                    program sees it): nothing of its own end runs
#   wait_kept                        waits (30 s at most) until the program has kept its
#                                    session since the last wait_kept (or start) and then
#                                    stays 2 s without keeping it again: the save that
#                                    follows the scenario's last change (a second after it)
#                                    has come
kept_stamp=$work/kept-stamp
: >"$kept_stamp"
kill_and_restart() {
  program_kill
  program_start "$@"
  : >"$kept_stamp"
}
wait_kept() {
  local session=$work/qhome/local/_sessionStateQB.xml tick now last called
  called=$(date +%s%N)
  for ((tick = 0; tick < 300; tick++)); do
    if [[ $session -nt $kept_stamp ]]; then
      now=$(date +%s%N)
      last=$(stat -c %.9Y "$session" | tr -d .)
      ((last > called)) || last=$called
      if ((now - last >= 2000000000)); then
        touch -r "$session" "$kept_stamp"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "drive.sh: the session was not kept within 30 s"
  return 1
}
