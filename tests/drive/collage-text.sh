# drive: -s 1280x800 -f offline
# A text on a grid collage, for tests/drive/drive.sh -s 1280x800 (run from the
# project folder with QUORBEL_ASSETS=$PWD/assets): a grid collage of four
# pictures on the first (square) template, which the editor holds at
# 2048 x 2048; Text, "Hello Comfortaa" in the Comfortaa font and a red fill
# on the add page; then the text's wrap handle is dragged inwards a pixel at a
# time (SWEEP steps, 40 unless set, a shot after each) across the width where
# its longest word still fits and the width where it breaks; Done, and the
# collage saved through Share and Save as collagetext.jpeg, which must be
# 2048 x 2048. The handle's place is the one a new text item has on this
# screen size. Each control is found in the accessibility tree and each step
# checks the page it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
open_grid_collage "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$photos/motorcycle_left.png"
shot t01-editor
add_text "Hello Comfortaa" Comfortaa
press draw_shape_fill --role "list item" --in AddPage
press %0 --nth 6 --in AddPage            # a red swatch
expect_page AddPage
pause 1
shot t02-comfortaa-red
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
shot t03-editor-text
save_picture collagetext
size=$(identify -format '%wx%h' "$saved")
echo "collage-text: saved $size"
[[ $size == 2048x2048 ]] || { echo "collage-text: the collage was saved at $size"; exit 1; }
cp "$saved" "$shots/"
