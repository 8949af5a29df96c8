# drive: -f offline -- @photos/coffee.png --expired
# Facebook refuses the stored token while posting, for tests/drive/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, started with --expired (see facebook-export.sh for the links):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin \
#     tests/drive/facebook-session-end.sh -- PICTURE --expired
# The first Post is refused: the session-ended message shows, Facebook's
# sign-in runs, and the page stays with the picture and the caption; the
# second Post goes with the new token and the page goes back. Each control
# is found in the accessibility tree and each step checks the pages it leads
# to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
page=(HomePage FacebookExportPage)
expect_page "${page[@]}"
press say_something --role text --in FacebookExportPage   # the caption
type "Harbour at dusk"
shot 01-caption
press post --in FacebookExportPage                         # refused
expect_page "${page[@]}" MessagePopup
expect error_session_ended --role label --in MessagePopup
shot 02-session-ended
expect_page "${page[@]}"                                   # the message goes by itself, the page stays
expect post --in FacebookExportPage
shot 03-page-kept
press post --in FacebookExportPage                         # again, with the new token
expect_page HomePage
shot 04-posted
