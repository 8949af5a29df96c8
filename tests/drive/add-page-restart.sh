# drive: -f offline -- @photos/coffee.png
# A sticker's panel settings across a restart, for tests/drive/drive.sh (run
# from the project folder, with the picture as the program's argument): the
# editor, Stickers, Hearts, the red heart added, a blue fill, a blend mode and
# its shadow set; the program ended as the system ends it (SIGTERM) and started
# again on the same home: the add page comes back with the heart as it was left.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press gen_stickers --in Editor
expect_page EditionDetailsChooser
press "=Hearts" --role "list item" --in EditionDetailsChooser
press "=Red heart" --role "list item" --in EditionDetailsChooser
press "=Add (1)" --in EditionDetailsChooser
expect_page AddPage
shot 01-sticker-added
press gen_color --role "list item" --in AddPage
press %0 --nth 18 --in AddPage           # a blue swatch
press add_text_blend --role "list item" --in AddPage
press blendmode_layer_difference --role "list item" --in AddPage
press add_text_shadow --role "list item" --in AddPage   # the option turns the shadow on
drag_on tilt_drag_hint 0.5,0.5 0.8,0.3 --in AddPage
expect_page AddPage
shot 02-set
terminate_and_restart
expect_page AddPage
shot 03-restored              # blue, tilted and blended as left, no note
