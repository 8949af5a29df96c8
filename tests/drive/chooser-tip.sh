# drive: -s 1280x800 -f offline
# The photo chooser's first-openings tip, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder, a fresh home shows the tip):
#   tests/drive/drive.sh -s 1280x800 tests/drive/chooser-tip.sh
# The create panel's Edit opens the chooser: the tip's arrow points up at the
# source header ("Recent ▾") at the popup's top left. Coordinates are the
# window's (1280x800).
# shellcheck shell=bash disable=SC2154
pause 5
click 639 775; pause 1
click 537 712; pause 3
alive
shot 01-chooser-tip
