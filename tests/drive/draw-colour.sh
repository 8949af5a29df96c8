# drive: -s 1280x800 -f offline
# The drawing tool's brush colour, for tests/drive/drive.sh (run from the
# project folder): the editor's Draw, the colour button, a swatch of the
# picker and Done; the swatch beside the colour button takes the colour and
# the next stroke is laid in it. Each step checks the page it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
press gen_draw --in Editor
expect_page DrawPage
shot 01-draw-page-black
press gen_color --in DrawPage
expect gen_sliders --in PopupControl
shot 02-picker
press %0 --nth 2 --in PopupControl          # red
press gen_done --in PopupControl
expect_gone gen_sliders
drag_on "#DrawPage" 0.3,0.4 0.6,0.4
expect_colour "#DrawPage" --in DrawPage --at 0.45,0.4 "255 0 0"     # the stroke in the chosen red
expect_page DrawPage
shot 03-coloured-stroke
