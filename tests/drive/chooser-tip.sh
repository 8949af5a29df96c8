# drive: -s 1280x800 -f offline
# The photo chooser's first-openings tip, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder, a fresh home shows the tip):
#   tests/drive/drive.sh -s 1280x800 tests/drive/chooser-tip.sh
# The create panel's Edit opens the chooser: the tip's arrow points up at the
# source header ("Recent ▾") at the popup's top left. The pages and the tip
# are checked in the accessibility tree (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
open_chooser gen_edit
expect tooltip_select_photo_source --role label --in ChoosePicNew
shot 01-chooser-tip
