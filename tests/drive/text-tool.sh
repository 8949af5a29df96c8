# drive: -s 1280x800 -f offline
# The text tool as a user walks it, for tests/drive/drive.sh -s 1280x800 (run
# from the project folder): the editor with a photo, Text, "Hello" typed,
# Done, the add page showing the item, its font tool's More fonts (the font
# chooser), My fonts and a desktop font picked for the item. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor
press gen_text --in Editor
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Hello"
shot 02-text-input
press gen_done --in TextInputControl
expect_page AddPage
shot 03-add-page
press fonts_more --in AddPage
expect_screen FontsCategoryChooser
shot 04-font-chooser
press "=My fonts" --role "list item" --in FontsCategoryChooser
expect_page AddPage
expect %0 --nth 1 --in AddPage
shot 05-desktop-fonts
press %0 --nth 1 --in AddPage            # the second preview
expect_page AddPage
shot 06-font-picked
