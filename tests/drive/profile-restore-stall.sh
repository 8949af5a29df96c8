# drive: -k -s 1280x800
# The signed-in user's own profile restored under a stalled service, for
# tests/drive/drive.sh against the community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/profile-restore-stall.sh
# Signed in as ann (the drive's keyring keeps the sign-in), the program is
# ended as the system ends it (SIGTERM) on her profile; the fake comes back
# answering nothing, and the program starts again on the same home. Her
# profile comes back at once on her stored record, and its posts list says
# the service did not answer in time, with Retry, after its own request's
# time-out and not after another's. Prints the seconds from the new start to
# that message.
# shellcheck shell=bash disable=SC2154,SC2119
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
pause 3
shot 01-profile
program_end
fake_stop
fake_start --fail /=stall
started=$(date +%s.%N)
program_start
expect_page HomePage ProfilePageNew
shot 02-restored
expect "=@ann" --role label --in ProfilePageNew --timeout 150
restored=$(date +%s.%N)
echo "profile shows ann after $(echo "$restored - $started" | bc) s"
shot 03-header
# The step ends the shell it runs in when it fails: a subshell, so that the
# screen it failed on is kept.
if ! (expect error_timed_out --role label --in ProfilePageNew --timeout 150); then
  shot 04-no-time-out
  false
fi
waited=$(date +%s.%N)
echo "time-out message after $(echo "$waited - $started" | bc) s"
shot 04-timed-out
expect gen_retry --in ProfilePageNew
expect_gone gen_network_failed --role label --in ProfilePageNew
