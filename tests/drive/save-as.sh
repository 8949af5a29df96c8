# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The export popup's Save through the save-as popup, for
# tests/drive/drive.sh at -s 1280x800 with a photo as the program's
# argument (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/save-as.sh -- PHOTO
# The editor opens on the photo; Share opens the export popup; Save asks for
# the name (the suggestion selected, so typing replaces it) and the format;
# Return saves "holiday.jpeg" into the picture folder. A second Save shows
# the format menu; Escape leaves the popup and nothing more is saved.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press gen_export --in Editor
expect_page Editor ExportControl
shot 01-export
press gen_save --in ExportControl
expect_page Editor ExportControl saveAsControl
shot 02-save-as
type holiday
shot 03-named
key Return
expect_page Editor ExportControl
shot 04-saved
saved=$(find "$work/qhome" -name 'holiday.jpeg' -print -quit)
[[ -n $saved ]] || { echo "save-as: no holiday.jpeg was saved"; exit 1; }
[[ $saved == */pictures/holiday.jpeg ]] || { echo "save-as: saved outside the picture folder"; exit 1; }
identify "$saved"
press gen_save --in ExportControl        # Save again
expect_page Editor ExportControl saveAsControl
press "=JPEG" --in saveAsControl           # the format button opens its menu
shot 05-formats
key Escape
key Escape
expect_page Editor ExportControl
shot 06-closed
count=$(find "$work/qhome" -path '*pictures*' -type f | wc -l)
echo "save-as: $count file(s) in the picture folder"
((count == 1)) || { echo "save-as: the popup left by Escape saved a file"; exit 1; }
