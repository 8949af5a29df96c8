# drive: -W -s 1280x800 -f offline -- @photos/lane-12mp.jpg
# A photo larger than the editor takes, opened and saved, for
# tests/drive/drive.sh (run from the project folder, with the photo as the
# program's argument; any photo over the limit, a 4243 x 2828 one for the
# size a camera of 12 MP gives):
#   tests/drive/drive.sh -o SHOTS tests/drive/large-photo-save.sh -- PHOTO
# The editor opens with the word of the size the photo is edited and saved
# at; it is dismissed, and Share, Save, "large" and Return save the picture.
# The scenario prints the word as it shows and identify's line of the saved
# file, and fails unless the saved picture has the size the word names.
# Each step checks the page it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor MessagePopup
shot 01-size-word
said=$(screen_dump MessagePopup | grep -o "label '[^']*'" | head -1)
echo "large-photo-save: the word shown: $said"
press gen_close --in MessagePopup
expect_page Editor
shot 02-editor
press gen_export --in Editor
expect_page Editor ExportControl
press gen_save --in ExportControl
expect_page Editor ExportControl saveAsControl
type large
key Return
expect_page Editor ExportControl
shot 03-saved
saved=""
for ((tick = 0; tick < 200; tick++)); do
  saved=$(find "$work/qhome" -path '*/pictures/large.jpeg' -print -quit)
  [[ -n $saved ]] && identify -regard-warnings "$saved" >/dev/null 2>&1 && break
  sleep 0.1
done
[[ -n $saved ]] || { echo "large-photo-save: no large.jpeg was saved"; exit 1; }
line=$(identify "$saved")
echo "large-photo-save: identify: $line"
size=$(identify -format '%w × %h' "$saved")
[[ $said == *"$size"* ]] || { echo "large-photo-save: the saved size $size is not the one the word names"; exit 1; }
