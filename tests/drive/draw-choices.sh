# drive: -s 1280x800 -f offline
# The home plus panel's Draw and its choices, for tests/drive/drive.sh at
# -s 1280x800 (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/draw-choices.sh
# Draw shows the drawing choices over the window. "Draw on a background"
# opens the blank-canvas page (Escape closes it); Blank canvas asks the size:
# the presets, a width typed over the old one, OK opens the drawing page on
# that canvas.
# shellcheck shell=bash disable=SC2154
pause 4
alive
click 639 775            # the plus button
pause 1
click 741 712            # Draw
pause 2
shot 01-draw-choices
click 640 420            # Draw on a background
pause 3
shot 02-background-page
key Escape
pause 2
shot 03-home-again
click 741 712            # Draw
pause 2
click 250 420            # Blank canvas
pause 2
shot 04-size
click 770 401            # Templates
pause 1
shot 05-presets
key Escape
pause 1
click 620 383            # the width
key ctrl+a
type 800
pause 1
shot 06-typed
click 765 496            # OK
pause 4
alive
shot 07-drawing
