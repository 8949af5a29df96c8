# drive: -f offline -- @photos/coffee.png
# The shape mask as a user meets it, for tests/drive/drive.sh (run from
# the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh tests/drive/shape-mask.sh \
#       -- tests/photos/coffee.png
# The editor's Tools and Shape mask buttons, the first shape, another one, the
# settings panel opened by tapping the chosen shape, then draw mode.
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 4
shot 00-editor
click 57 741             # Tools
pause 2
shot 01-tools
click 60 573             # Shape mask
pause 5
alive
shot 02-shape-mask
click 121 737            # the square
pause 2
shot 03-square
click 121 737            # the shown shape again: its settings
pause 2
shot 04-settings
click 121 737
pause 1
click 596 57             # Invert
pause 2
shot 05-inverted
click 596 57
pause 1
click 682 57             # Draw
pause 2
# A stroke outside the shape that paints the photo back, in small steps.
xdotool mousemove --window "$win" 360 100 mousedown 1
for step in $(seq 1 20); do xdotool mousemove --window "$win" $((360 + step * 8)) $((100 + step * 4)); done
xdotool mouseup 1
pause 1
shot 06-draw-stroke
click 1232 57            # Apply keeps the stroke
pause 2
shot 07-applied
