# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The export popup's Save through the save-as popup, for
# tests/drive/drive.sh at -s 1280x800 with a photo as the program's
# argument (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/save-as.sh -- PHOTO
# The editor opens on the photo; Share opens the export popup; Save asks for
# the name (the suggestion selected, so typing replaces it) and the format;
# Return saves "holiday.jpeg" into the picture folder. A second Save shows
# the format menu; Escape leaves the popup and nothing more is saved.
# shellcheck shell=bash disable=SC2154
pause 5
alive
click 1230 57            # Share
pause 4
shot 01-export
click 544 625            # Save
pause 2
shot 02-save-as
type holiday
pause 1
shot 03-named
key Return
pause 3
alive
shot 04-saved
saved=$(find "$work/qhome" -name 'holiday.jpeg' -print -quit)
[[ -n $saved ]] || { echo "save-as: no holiday.jpeg was saved"; exit 1; }
[[ $saved == */pictures/holiday.jpeg ]] || { echo "save-as: saved outside the picture folder"; exit 1; }
identify "$saved"
pause 2
click 544 625            # Save again
pause 2
click 780 417            # the format button opens its menu
pause 1
shot 05-formats
key Escape
pause 1
key Escape
pause 1
shot 06-closed
alive
count=$(find "$work/qhome" -path '*pictures*' -type f | wc -l)
echo "save-as: $count file(s) in the picture folder"
