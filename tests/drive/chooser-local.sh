# drive: -s 1280x800
# The photo chooser's picture-library folders in the real program at
# 1280x800 (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/chooser-local.sh
# Two folders of test photos stand in the fresh home's picture library before
# the chooser first opens. Home's plus, Edit, the chooser's header, then the
# source list's rows (38 px apart from Reworkable at y 132): More adds the
# folders under it, a folder shows its pictures, Recent goes back to the
# recent row, and a folder picture tapped opens the editor.
# shellcheck shell=bash disable=SC2154
library=$work/qhome/pictures
mkdir -p "$library/Holidays" "$library/Work"
cp "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$library/Holidays/"
cp "$photos/gravel.png" "$library/Work/"
source_list() { click 443 85; pause 2; }
pause 6
alive
click 639 775            # the plus button
pause 3
click 537 712            # Edit
pause 5
alive
shot 01-recent
source_list
click 467 436            # More: the library's folders
pause 2
shot 02-more
click 467 474            # Holidays
pause 4
shot 03-holidays
source_list
click 467 360            # Recent
pause 2
shot 04-recent-again
source_list
click 467 512            # Work
pause 4
shot 05-work
click 480 170            # its picture
pause 6
alive
shot 06-editor
