# drive: -s 1280x800 -f offline
# Explore with the service out of reach and no recent pictures, for
# tests/drive/drive.sh at 1280x800 (run from the project folder) with
# the service's address at a closed port of 127.0.0.1 (a stopped fake):
#   tests/drive/drive.sh -s 1280x800 -f offline -o SHOTS tests/drive/explore-offline-empty.sh
# The offline state: the quick actions and the message with Retry in the
# middle of the page, no empty picture strip; Retry tries again and comes
# back to the same; Edit opens the picture chooser.
# shellcheck shell=bash disable=SC2154
pause 5
click 460 776             # Explore
pause 7
alive
shot 01-explore-offline-empty
click 695 434             # Retry
pause 5
shot 02-after-retry
click 510 378             # Edit
pause 3
shot 03-edit-offline
key Escape
pause 2
alive
