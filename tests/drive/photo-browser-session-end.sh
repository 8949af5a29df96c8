# The photo browser over the network feed when the service ends the session,
# at the drive's default screen (run from the project folder), against the
# community fake started with the next like refused as a 401:
#   eval "$(scripts/fake-service.sh --fail-once /photos/likes/add/=401)"
# Signed in as ann, a photo of the feed opens the browser; its like meets the
# 401: the session ends and the sign-in opens over the browser. Signed in
# again, the browser still shows its photo and the like went once more (the
# heart is full); its menu offers the signed-in user's entries, and Family
# opens the photo's family. Then the browser's keys: Right and Left page,
# Alt+Left leaves it; reopened, the mouse's back button on the photo leaves
# it too.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/screen-wait.sh
source tests/drive/screen-wait.sh
wait_colour 620 775 "74 163 255"          # the home page's plus
click 154 775             # My Network
pause 2
source tests/drive/sign-in-ann-on-feed.sh
pause 7
alive
click 640 420             # a photo of the feed
pause 4
shot 01-browser
click 1014 763            # the like, refused
pause 3
shot 02-sign-in-over-the-browser
click 639 272             # user name
pause 0.5
type ann
click 639 313             # password
pause 0.5
type "s3cret pass"
click 639 356             # Sign In
pause 6
alive
shot 03-liked-after-the-sign-in
click 1256 63             # the menu
pause 1.5
shot 04-menu
key Escape
pause 1
click 1230 763            # Family
pause 3
shot 05-family
key Escape
pause 2
key Right
pause 2
shot 06-next
key Left
pause 2
shot 07-previous
key alt+Left
pause 2
alive
shot 08-left-by-alt-left
click 640 420
pause 4
xdotool mousemove --window "$win" 640 400 click 8
pause 2
alive
shot 09-left-by-the-mouse-back-button
