# drive: -s 1280x800 -f offline
# A white text over a grid collage's white border, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder with QUORBEL_ASSETS=$PWD/assets):
# a square grid collage of four pictures, Text, "Hello Comfortaa" in the
# Comfortaa font, in its first white, dragged up and to the left until its
# last letter lies on the white border between the top cells. The letter's
# right stroke, white on white, is lost there and the word reads "Comfortac"
# on the canvas (shot b02) and in the saved picture (bordertext.jpeg, the
# fill white again); with a red fill the letter shows whole in the same place
# (shot b03): the text is all drawn, the border hides it. Each control is
# found in the accessibility tree and each step checks the page it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
open_grid_collage "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$photos/motorcycle_left.png"
add_text "Hello Comfortaa" Comfortaa
pause 1
shot b01-white
drag 600 330 502 300                     # the text by its body, onto the border
pause 0.6
expect_page AddPage
shot b02-white-on-border
press draw_shape_fill --role "list item" --in AddPage
press %0 --nth 6 --in AddPage            # a red swatch
expect_page AddPage
pause 0.6
shot b03-red-on-border
press %0 --nth 0 --in AddPage            # the white swatch again
expect_page AddPage
pause 0.6
shot b04-white-again
press gen_done --in AddPage
expect_page Editor
save_picture bordertext
cp "$saved" "$shots/"
