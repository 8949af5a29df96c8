# drive: -f offline -- @photos/coffee.png
# The mask page as a user meets it, for tests/drive/drive.sh (run from the
# project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh tests/drive/mask-page.sh \
#       -- tests/photos/coffee.png
# The editor's Tools and Mask buttons, a mask from the menu, its settings,
# draw mode with a stroke that paints the mask away, Apply, then Done back to
# the editor. Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 4
click 57 741            # Tools
pause 2
click 60 604             # Mask
pause 4
alive
shot 01-mask-page
click 210 751            # Bokeh
pause 3
shot 02-bokeh
click 768 57             # Settings: opacity and blend mode
pause 1
shot 03-settings
click 768 57
pause 1
click 682 57             # Draw
pause 1
# A stroke that erases the mask, in small steps as a hand moves.
xdotool mousemove --window "$win" 400 300 mousedown 1
for step in $(seq 1 20); do xdotool mousemove --window "$win" $((400 + step * 25)) $((300 + step * 6)); done
xdotool mouseup 1
pause 1
shot 04-stroke
click 1232 57            # Apply
pause 1
click 1232 57            # Done
pause 4
alive
shot 05-editor-masked
