# drive: -f offline -- @photos/coffee.png --expired
# Facebook refuses the stored token while posting, for tests/drive/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, started with --expired (see facebook-export.sh for the links):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin \
#     tests/drive/facebook-session-end.sh -- PICTURE --expired
# The first Post is refused: the session-ended message shows, Facebook's
# sign-in runs, and the page stays with the picture and the caption; the
# second Post goes with the new token and the page goes back.
# shellcheck shell=bash disable=SC2154
pause 4
click 1100 300            # the caption
pause 0.5
type "Harbour at dusk"
pause 0.5
shot 01-caption
click 955 763             # Post: refused
pause 1.5
alive
shot 02-session-ended
pause 6                   # the message goes by itself
shot 03-page-kept
click 955 763             # Post again
pause 3
alive
shot 04-posted
