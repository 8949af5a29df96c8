# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The colour-eye page's ring made small, then moved from its centre, for
# tests/drive/drive.sh -s 1280x800 (run from the project folder), on a photo:
#   tests/drive/drive.sh -s 1280x800 tests/drive/color-eye-ring.sh -- tests/photos/coffee.png
# The editor's Face, Color Eye: the ring at the picture's centre; its handle
# dragged in until the ring is at its smallest, where the handle lies over
# the centre; a drag from the centre moves the ring, the handle's own corner
# still resizes it. Coordinates are the window's (1280x800).
# shellcheck shell=bash disable=SC2154
pause 4
click 574 741; pause 5
click 169 745; pause 5
alive
shot 01-ring
drag 673 390 560 390; pause 1
shot 02-ring-small
drag 640 357 480 250; pause 1
shot 03-ring-moved
