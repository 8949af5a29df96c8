# drive: -s 1280x800 -f offline
# One picture, one tile in the photo chooser's Recent row, for
# tests/drive/drive.sh (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/recent-one-tile.sh
# A photo is edited (B&W) and saved as road.jpeg; the saved file is opened
# again from the gallery and saved again as road2.jpeg; road2.jpeg is opened
# again and left unchanged (an editor with nothing changed leaves without
# asking). After each round the Recent row shows the camera
# and background tiles, the one tile of the picture, and the library's other
# picture (gravel.png, older than all, so listed last): four tiles, never a
# fifth. Each control is found in the accessibility tree and each step checks
# the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
library=$work/qhome/pictures
mkdir -p "$library"
cp "$photos/gravel.png" "$library/"
touch -d '2001-01-01' "$library/gravel.png"
home=(HomePage ActionableExplorePage)

# save_as NAME: Share, Save, the name typed over the suggestion, Return; the
# export popup's back arrow.
save_as() {
  press gen_export --in Editor
  expect_page Editor ExportControl
  press gen_save --in ExportControl
  expect_page Editor ExportControl saveAsControl
  type "$1"
  key Return
  expect_page Editor ExportControl
  [[ -f $library/$1.jpeg ]] || { echo "recent-one-tile: $1.jpeg was not saved"; exit 1; }
  press gen_back --in ExportControl
  expect_page Editor
}
# leave_editor [asks]: Escape, and Discard where the editor asks (an edit
# not finished by the export's Done); the create panel it was opened from is
# closed by its button.
leave_editor() {
  key Escape
  if [[ ${1:-} == asks ]]; then
    expect_page Editor ConfirmActionPopup
    press gen_discard --in ConfirmActionPopup
  fi
  expect_page "${home[@]}" HomeChooserPanel
  press gen_create --in HomePage
  expect_page "${home[@]}"
}
# recent_row SHOT: the chooser's Recent row, its four tiles and no fifth.
recent_row() {
  open_chooser gen_edit
  expect gen_recent --role label --in ChoosePicNew
  expect %0 --nth 3 --in ChoosePicNew
  shot "$1"
  screen_dump ChoosePicNew | grep -c "list item" | sed 's/^/recent-one-tile: list items shown: /'
  expect_gone %0 --nth 4 --in ChoosePicNew
}

open_editor "$photos/coffee.png"
apply_look "=B&W"
shot 01-edited
save_as road
leave_editor asks
recent_row 02-recent-after-first-save

choose_from_gallery "$library/road.jpeg"
expect_page Editor
shot 03-road-again
save_as road2
leave_editor
recent_row 04-recent-after-second-save

choose_from_gallery "$library/road2.jpeg"
expect_page Editor
leave_editor   # nothing changed: it leaves without asking
recent_row 05-recent-after-third-opening
