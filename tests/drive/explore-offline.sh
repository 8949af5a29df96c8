# drive: -f offline
# The explore tab with the service out of reach, for tests/drive/drive.sh
# (run from the project folder) with QUORBEL_API_BASE at a closed port of
# 127.0.0.1: the offline state with its retry and close buttons over the
# recent pictures (two of the test photos put into the picture library
# first), then a tap on one, which opens it in the editor.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
mkdir -p "$work/qhome/pictures"
for photo in "$photos/brick.png" "$photos/coffee.png"; do cp "$photo" "$work/qhome/pictures/"; done
expect_page HomePage ActionableExplorePage
press gen_explore --role "radio button" --in HomePage
expect gen_retry --in ActionableExplorePage
expect %0 --nth 1 --in ActionableExplorePage   # the two recent pictures
shot 01-explore-offline
press %0 --in ActionableExplorePage       # the first recent picture, under the quick actions
expect_page Editor
shot 02-recent-in-editor
