# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The auto-edit page as a user meets it, for tests/drive/drive.sh (run
# from the project folder) on the program itself:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/auto-edit.sh \
#       -- tests/photos/coffee.png
# The editor's Auto edit button, the list of variants as they come, a pick.
# Coordinates are the window's at a 1280x800 screen.
# shellcheck shell=bash disable=SC2154
pause 5
shot 01-editor
click 230 741            # Auto edit (the strip's first row)
pause 6
alive
shot 02-auto-edit-list
click 560 690            # the fifth variant in the list
pause 2
shot 03-auto-edit-pick
