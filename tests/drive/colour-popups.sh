# drive: -W -s 1280x800 -f offline -- @photos/coffee.png
# The colour choosers of the drawing tool and of a text's fill, for
# tests/drive/drive.sh (run from the project folder, with the picture as the
# program's argument): the editor's Draw, its colour popup with its sliders
# shown and Done; then Text, "Hello", Done, the add page's Fill with its
# swatches and the colour button beside them, which opens the colour popup.
# With -W the drive fails on any warning the program prints, a bare button
# among them (quorbel.buttons); the scenario also lists the bare-button lines
# itself. Each step checks the page it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press gen_draw --in Editor
expect_page DrawPage
press gen_color --in DrawPage
expect gen_sliders --in PopupControl
shot 01-draw-colour-popup
press gen_sliders --in PopupControl
shot 02-draw-colour-sliders
press gen_done --in PopupControl
expect_gone gen_sliders
press gen_go_back
expect_page Editor
press gen_text --in Editor
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Hello"
press gen_done --in TextInputControl
expect_page AddPage
press draw_shape_fill --role "list item" --in AddPage
expect %0 --in AddPage
shot 03-text-fill-colours
press gen_color --role "push button" --in AddPage
expect gen_sliders --in PopupControl
shot 04-text-fill-colour-popup
press gen_done --in PopupControl
expect_gone gen_sliders
expect_page AddPage
shot 05-text-fill-done
echo "colour-popups: bare-button lines on stderr: $(grep -c 'bare button' "$work/stderr.log" || true)"
grep 'bare button' "$work/stderr.log" || true
