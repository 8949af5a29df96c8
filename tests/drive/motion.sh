# The motion tool from the editor's Tools panel, for ../shared/tools/drive.sh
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
click 62 770
pause 2
click 68 586
pause 2
alive
shot 01-motion-hint
# Around the cup, the magnifier following the mouse half way.
down 620 60
through 700 70 780 110 840 180 850 260 830 340 790 420 730 480
pause 0.5
shot 02-outlining
through 640 500 560 490 480 440 430 360 410 260 440 160 520 90 600 62 620 60
up
pause 1
shot 03-outlined
# Dragged to the right and down.
path 620 300 660 310 700 320 740 330 780 340 820 350 860 360 900 370
pause 1
shot 04-trail
click 1221 757            # Add
pause 1
drag 130 766 330 766      # the count up
pause 1
shot 05-added
click 1230 20             # Done
pause 5
alive
shot 06-editor-done
