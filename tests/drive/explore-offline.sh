# drive: -f offline
# The explore tab with the service out of reach, for tests/drive/drive.sh
# (run from the project folder) with QUORBEL_API_BASE at a closed port of
# 127.0.0.1: the offline state with its retry and close buttons over the
# recent pictures (two of the test photos put into the picture library
# first), then a tap on one, which opens it in the editor.
# shellcheck shell=bash disable=SC2154
mkdir -p "$work/qhome/pictures"
for photo in "$photos/brick.png" "$photos/coffee.png"; do cp "$photo" "$work/qhome/pictures/"; done
pause 5
click 460 775             # Explore
pause 6
alive
shot 01-explore-offline
click 110 240             # the first recent picture, under the quick actions
pause 6
alive
shot 02-recent-in-editor
