# drive: -s 1280x800 -f offline
# The drawing tool from the editor, for tests/drive/drive.sh (run from the
# project folder, -s 1280x800): home, plus, Edit, a photo from the gallery,
# the editor's Draw, two strokes, the brush chooser, a new layer and a stroke
# on it, Erase tapped twice (the chooser opens) and once more (it closes),
# then Done back in the editor. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor
press gen_draw --in Editor
expect_page DrawPage
shot 02-draw-page
drag_on "#DrawPage" 0.3,0.3 0.6,0.4
drag_on "#DrawPage" 0.3,0.5 0.65,0.45
expect_page DrawPage
shot 03-strokes
press gen_brush --in DrawPage
expect gen_ok --in DrawPage
shot 04-brush-chooser
press %1 --nth 1 --in DrawPage           # the hard round brush
press gen_ok --in DrawPage
expect_gone gen_ok --in DrawPage
press "=Add" --in DrawPage                 # a layer
drag_on "#DrawPage" 0.2,0.8 0.8,0.8
expect_page DrawPage
shot 05-second-layer
press gen_erase --role "radio button" --in DrawPage
expect gen_erase --role "radio button" --in DrawPage --checked
press gen_erase --role "radio button" --in DrawPage   # the active mode again opens the brush chooser
expect gen_ok --in DrawPage
shot 05b-chooser-over-erase
press gen_erase --role "radio button" --in DrawPage   # and once more closes it
expect_gone gen_ok --in DrawPage
press gen_done --in DrawPage
expect_page Editor
expect gen_undo --in Editor
shot 06-editor-drawn
