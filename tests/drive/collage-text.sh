# drive: -s 1280x800 -f offline
# A text on a grid collage, for tests/drive/drive.sh -s 1280x800 (run from the
# project folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Collage, Grid,
# four pictures, the first (square) template, Done: the editor holds the
# 2048 x 2048 collage. Text, "Hello Comfortaa" typed, Done, the Comfortaa
# preview and a red fill on the add page; then the text's wrap handle is
# dragged inwards a pixel at a time (SWEEP steps, 40 unless set, a shot after
# each) across the width where its longest word still fits and the width
# where it breaks; Done, and the collage saved through Share and Save as
# collagetext.jpeg, which must be 2048 x 2048. The handle's place is the one a
# new text item has on this screen size. Each control is found in the
# accessibility tree and each step checks the page it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
home=(HomePage ActionableExplorePage)
panel=("${home[@]}" HomeChooserPanel)
expect_page "${home[@]}"
press gen_create --in HomePage
expect_page "${panel[@]}"
press gen_collage --in HomeChooserPanel
expect collage_grid_text --in HomeChooserPanel
press collage_grid_text --in HomeChooserPanel
expect_page "${panel[@]}" ChoosePicNew
choose_from_gallery "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$photos/motorcycle_left.png"
expect %-2 --nth 3 --in ChoosePicNew
press %-1 --in ChoosePicNew
expect_page CollageEditor
shot t01-collage
press gen_done --in CollageEditor
expect_page Editor
shot t02-editor
press gen_text --in Editor
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Hello Comfortaa"
press gen_done --in TextInputControl
expect_page AddPage
press "=Comfortaa" --role "list item" --in AddPage
expect_page AddPage
pause 1
shot t03-comfortaa-white                 # white on the collage's white borders
press draw_shape_fill --role "list item" --in AddPage
press %0 --nth 6 --in AddPage            # a red swatch
expect_page AddPage
pause 1
shot t04-comfortaa-red
x=517 y=344                              # the new item's wrap handle
for i in $(seq 1 "${SWEEP:-40}"); do
  # Each drag passes the gesture's start distance and comes back to one
  # pixel on from where it was pressed.
  xdotool mousemove --window "$win" "$x" "$y" mousedown 1 mousemove --window "$win" $((x + 15)) "$y" \
    mousemove --window "$win" $((x + 1)) "$y" mouseup 1
  x=$((x + 1))
  pause 0.4
  expect_page AddPage
  shot "w$(printf %02d "$i")"
done
press gen_done --in AddPage
expect_page Editor
pause 1
shot t05-editor-text
press gen_export --in Editor
expect_page Editor ExportControl
press gen_save --in ExportControl
expect_page Editor ExportControl saveAsControl
type collagetext
key Return
expect_page Editor ExportControl
saved=
for _ in $(seq 50); do
  saved=$(find "$work/qhome" -name 'collagetext.jpeg' -print -quit)
  [[ -n $saved ]] && break
  sleep 0.2
done
[[ -n $saved ]] || { echo "collage-text: no collagetext.jpeg was saved"; exit 1; }
size=$(identify -format '%wx%h' "$saved")
echo "collage-text: saved $size"
[[ $size == 2048x2048 ]] || { echo "collage-text: the collage was saved at $size"; exit 1; }
cp "$saved" "$shots/"
