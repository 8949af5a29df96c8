# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The motion tool from the editor's Tools panel, for tests/drive/drive.sh
# (run from the project folder) at 1280x800, the editor opened on a photo:
# Tools, Motion, the cup outlined with the mouse, the outline dragged to the
# right, Add, 12 copies, Done back in the editor.
# shellcheck shell=bash disable=SC2154
down() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; }
through() {
  while (($# >= 2)); do
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.03
    shift 2
  done
}
up() { xdotool mouseup 1; sleep 0.3; }
path() { down "$1" "$2"; shift 2; through "$@"; up; }
pause 6
alive
click 57 741            # Tools
pause 2
click 60 542            # Motion
pause 2
alive
shot 01-motion-hint
# Around the cup, the magnifier following the mouse half way.
down 620 96
through 700 106 780 146 840 216 850 296 830 376 790 456 730 516
pause 0.5
shot 02-outlining
through 640 536 560 526 480 476 430 396 410 296 440 196 520 126 600 98 620 96
up
pause 1
shot 03-outlined
# Dragged to the right and down.
path 620 336 660 346 700 356 740 366 780 376 820 386 860 396 900 406
pause 1
shot 04-trail
click 1221 757            # Add
pause 1
drag 130 766 330 766      # the count up
pause 1
shot 05-added
click 1230 57             # Done
pause 5
alive
shot 06-editor-done
