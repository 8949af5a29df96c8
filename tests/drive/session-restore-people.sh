# drive: -s 1280x800
# Session restore of the pages that get their user or collection handed over
# in a pipe, for tests/drive/drive.sh at a 1280x800 screen, against the
# community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/session-restore-people.sh
# Signed in as ann, the program is ended as the system ends it (SIGTERM) on
# her profile settings, on one of her collections, on her followers and on
# bob's profile opened from them, and started again on the same home each
# time: each page comes back on the user or collection it showed, below the
# window's back strip, and its back arrow leads to the page below it. The
# drive's session has no keyring, so each new run starts signed out (the
# program says the sign-in will not be remembered) and ann signs in again.
# shellcheck shell=bash disable=SC2154,SC2119
# shellcheck source=tests/drive/screen-wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen-wait.sh"
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
sign_in() {
  # shellcheck source=tests/drive/sign-in-ann.sh
  source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
  wait_colour 40 85 "36 51 84"           # her picture on her profile
}
back() { click 24 18; pause 3; }
sign_in
click 1248 115                           # her profile's ⋮ menu
find_down 1200 122 160 "10 10 12"
click 1195 $((found + 62))               # Edit Profile
pause 3
shot 01-settings
terminate_and_restart
pause 7
alive
shot 02-settings-restored
back
shot 03-back-from-settings
sign_in
click 110 187                            # her saved tab
pause 3
click 400 280                            # her first collection
pause 4
shot 04-collection
terminate_and_restart
pause 7
alive
shot 05-collection-restored
back
sign_in
click 164 151                            # her followers
pause 3
shot 06-followers
terminate_and_restart
pause 7
alive
shot 07-followers-restored
click 40 107                             # bob
pause 4
shot 08-other-profile
terminate_and_restart
pause 7
alive
shot 09-other-profile-restored
back
shot 10-back-to-followers
