# drive: -s 1280x800 -f offline
# Explore with the service out of reach and no recent pictures, for
# tests/drive/drive.sh at 1280x800 (run from the project folder) with
# the service's address at a closed port of 127.0.0.1 (a stopped fake):
#   tests/drive/drive.sh -s 1280x800 -f offline -o SHOTS tests/drive/explore-offline-empty.sh
# The offline state: the quick actions and the message with Retry in the
# middle of the page, no empty picture strip; Retry tries again and comes
# back to the same; Edit opens the picture chooser.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press gen_explore --role "radio button" --in HomePage
expect gen_retry --in ActionableExplorePage
expect_gone "@list item" --in ActionableExplorePage   # no empty picture strip
shot 01-explore-offline-empty
press gen_retry --in ActionableExplorePage
expect gen_retry --in ActionableExplorePage
expect_page HomePage ActionableExplorePage
shot 02-after-retry
press gen_edit --in ActionableExplorePage
expect_page HomePage ActionableExplorePage ChoosePicNew
shot 03-edit-offline
key Escape
expect_page HomePage ActionableExplorePage
