# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The text tool's text across a restart, for tests/drive/drive.sh (run from
# the project folder, with the picture as the program's argument): the
# editor's Text, "Hello" typed, Done, the add page with the item, a desktop
# font picked through More fonts and My fonts, a red fill, the text dragged
# aside; the program ended as the system ends it (SIGTERM) and started again
# on the same home: the add page comes back with the red "Hello" in that font where
# it was left, and no note that something was not kept.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press gen_text --in Editor
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Hello"
press gen_done --in TextInputControl
expect_page AddPage
press fonts_more --in AddPage
expect_screen FontsCategoryChooser
press "=My fonts" --role "list item" --in FontsCategoryChooser
expect_page AddPage
press %0 --nth 1 --in AddPage            # the second preview
press draw_shape_fill --role "list item" --in AddPage
press %0 --nth 6 --in AddPage            # a red swatch
drag_on "#AddPage" 0.5,0.44 0.4,0.8      # the text, lower and to the left
expect_page AddPage
shot 01-text
terminate_and_restart
expect_page AddPage
expect fonts_more --in AddPage           # a text item is laid again and chosen
expect_gone add_page_items_not_kept
shot 02-restored                         # the red "Hello" in the picked font, where it was
press btn_add_people --in AddPage        # the add page's Add button
press gen_text --in AddPage              # the panel's Text
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Wor"
shot 03-typing
terminate_and_restart
expect_page TextInputControl     # the input shows again, with "Wor" in it
shot 04-typing-restored
press text_type_your_text --role text --in TextInputControl
key End
type "ld"
press gen_done --in TextInputControl
expect_page AddPage
shot 05-second-text                      # "World" beside the red "Hello"
