# drive: -f offline
# The window's back strip over popups and pages of the home page, for
# tests/drive/drive.sh at the default 1600x1000 screen (run from the
# project folder; no service needed). The create panel's Draw choices and the
# exit question lie below the strip while the home page under them stays
# where it was; each is left by the strip's arrow. The blank canvas's size
# question is left once by the mouse's back button and once by Alt+Left.
# Coordinates are the window's (1280x800).
# shellcheck shell=bash disable=SC2154
pause 6
shot 01-home
click 639 775; pause 1
click 741 712; pause 2
shot 02-draw-choices-over-home
click 24 18; pause 2
shot 03-draw-choices-left
key Escape; pause 2
shot 04-exit-question
click 24 18; pause 2
shot 05-exit-question-left
click 741 712; pause 2
click 270 420; pause 4
shot 06-draw-page
xdotool mousemove --window "$win" 640 300 click 8
pause 3
alive
shot 07-draw-page-left-by-mouse-back
click 741 712; pause 2
click 270 420; pause 4
key alt+Left; pause 3
alive
shot 08-draw-page-left-by-alt-left
