# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The auto-edit page as a user meets it, for tests/drive/drive.sh (run
# from the project folder) on the program itself:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/auto-edit.sh \
#       -- tests/photos/coffee.png
# The editor's Auto edit button, the list of variants as they come, a pick.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
shot 01-editor
press tool_auto_edit --in Editor
expect_page AutoEditPage
expect %0 --nth 4 --in AutoEditPage
shot 02-auto-edit-list
press %0 --nth 4 --in AutoEditPage       # the fifth variant in the list
expect_page AutoEditPage
shot 03-auto-edit-pick
