# drive: -f offline -- @photos/coffee.png
# A sticker's settings on the add page, for tests/drive/drive.sh (run from
# the project folder, with the picture as the program's argument): the editor,
# Stickers, Hearts, the red heart added, its colour option and a blue fill.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press gen_stickers --in Editor
expect_page EditionDetailsChooser
press "=Hearts" --role "list item" --in EditionDetailsChooser
press "=Red heart" --role "list item" --in EditionDetailsChooser
press "=Add (1)" --in EditionDetailsChooser
expect_page AddPage
shot 01-sticker-selected
press gen_color --role "list item" --in AddPage    # the colour option
expect %0 --in AddPage
shot 02-colour-option
press %0 --nth 18 --in AddPage           # a blue swatch
expect_page AddPage
shot 03-blue-fill
