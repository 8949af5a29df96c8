# Ends the program as the system ends it (SIGTERM) and starts it again on the
# same home, for the drive scenarios that source it (not run on its own):
#   terminate_and_restart [ARGS...]  SIGTERM, wait for the exit, start again with ARGS,
#                                    wait for its window (the scenario fails without one)
# shellcheck shell=bash disable=SC2154
terminate_and_restart() {
  program_end
  program_start "$@"
}
