# drive: -s 1280x800 -f offline -- @photos/coffee.png
# Square fit's pattern and photo backgrounds, for tests/drive/drive.sh
# (run from the project folder) at 1280x800, the editor opened on a photo:
# Tools, Square fit, the pattern tab, a pattern, the blur tab again, Change
# photo, the gallery dialog with another photo, Done back in the editor.
# shellcheck shell=bash disable=SC2154
pause 6
alive
click 56 769
pause 2
click 60 660
pause 5
alive
shot 11-square
click 126 723
pause 3
shot 12-pattern-tab
click 535 722
pause 3
shot 13-pattern-chosen
click 8 662
pause 3
shot 14-blur-again
click 1224 767
pause 3
shot 15-chooser
click 443 85
pause 2
shot 16-sources
click 502 397
pause 3
type "$photos/grass.png"
key Return
pause 6
alive
shot 17-photo-background
click 1239 48
pause 5
alive
shot 18-editor-done
