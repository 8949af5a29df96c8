# drive: -f offline
# The square-fit tool from the editor's Tools column, for tests/drive/drive.sh
# (run from the project folder): the editor on a photo, Tools, Square fit, the
# picture dragged over its blurred background, the colour background, a blue
# swatch, whose colour fills the square's band above the photo, Done back in
# the editor, whose picture has that band. Each control is found by its name
# in the accessibility tree and each step checks the page it leads to
# (tests/drive/walk/steps.sh); the colours are read from the screen at the
# swatch's and the canvases' places.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor
press tools --in Editor
expect square_fit --in Editor
shot 02-tools
press square_fit --in Editor
expect_page SquareFit
shot 03-square-fit
drag_on "#SquareFit" 0.5,0.45 0.55,0.56
expect_page SquareFit
shot 04-moved
press square_fit_btn_color --role "radio button" --in SquareFit
expect "@list item" --in SquareFit
shot 05-colour
press "@list item" --nth 23 --in SquareFit    # a blue swatch
expect_page SquareFit
read -r r g b < <(pixel_on "@list item" --nth 23 --in SquareFit --at 0.5,0.33)   # the swatch's dot
((b > r + 60 && b > g + 20)) || { echo "swatch 23 is $r $g $b, not blue"; exit 1; }
# The landscape photo leaves the square's top band to the background.
expect_colour "#SquareFit" "$r $g $b" --at 0.5,0.04 --in SquareFit
shot 06-blue
press gen_done --in SquareFit
expect_page Editor
expect gen_undo --in Editor
expect_colour "#Editor" "$r $g $b" --at 0.5,0.04 --in Editor   # the result carries the band
shot 07-editor-done
