# drive: -f offline -- @photos/coffee.png
# The tilt-shift, enhance and border tools reached from the editor's tool
# strip, for tests/drive/drive.sh with the picture as the program's
# argument (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS \
#     tests/drive/tilt-enhance-border.sh -- tests/photos/coffee.png
# Tilt-shift: the band dragged, its outer edge pulled, turned by its handle,
# radial, inverted, Done. Enhance: the saturation slider, Done. Border:
# inside mode, the outer slider, the colour picker. Coordinates are the
# window's at the drive's default 1600x1000 screen, for a 4:3 picture.
# shellcheck shell=bash disable=SC2154
tools() { click 57 741; pause 1; }

pause 4
shot 01-editor
tools
shot 02-tool-strip
click 60 418                 # Tilt-shift
pause 4
shot 03-tilt-shift
drag 639 390 639 480         # the band, down
pause 1
drag 639 418 639 380         # its outer edge, up
pause 1
xdotool mousemove --window "$win" 965 484 mousedown 1 mousemove --window "$win" 964 495 \
  mousemove --window "$win" 960 520 mousemove --window "$win" 950 560 mousemove --window "$win" 930 600 mouseup 1
pause 1
shot 04-tilt-shift-turned
click 76 775                 # Radial
click 180 775                # Invert
pause 1
shot 05-tilt-shift-radial-inverted
click 1240 57                # Done
pause 3
shot 06-editor-after-tilt-shift
alive

tools
click 60 480                 # Enhance
pause 5
shot 07-enhance
click 683 774                # Saturation
drag 100 750 900 750
pause 4
shot 08-enhance-saturation
click 1230 57                # Done
pause 3
alive

tools
click 60 666                 # Border
pause 4
shot 09-border
click 128 696                # Inside
drag 220 766 380 766         # the outer border wider
pause 1
shot 10-border-inside
click 72 723                 # the outer colour
pause 2
shot 11-border-colour-picker
