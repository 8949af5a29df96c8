# drive: -f offline
# The adjust and curves pages as a user reaches them, for tests/drive/drive.sh
# (run from the project folder): the editor with a photo, Light (brightness
# dragged up), Structure, Curves (a point dragged down, Done), back on the
# adjust page with the curves result, Color, Temp, B&W, Hue (the
# black-and-white question, "No"), Done into the editor; then the editor's
# own Curves tool, closed unchanged (no question). Each control is found in
# the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the adjust page's three sets are told apart by
# their tabs.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
tab() { press "$1" --role "radio button" --in AdjustPage --at 0.2,0.5; expect "$1" --role "radio button" --in AdjustPage --checked; }

open_editor "$photo"
shot 01-editor
press gen_light --in Editor
expect_page AdjustPage
expect brightness --role "radio button" --in AdjustPage   # Light's set
shot 02-adjust-light
drag_on brightness --role slider --in AdjustPage 0.5,0.5 0.63,0.5   # brightness up
expect_page AdjustPage
shot 03-adjust-brighter
press adjust_structure --in AdjustPage
expect effect_convolution_sharpen --role "radio button" --in AdjustPage   # Structure's set
shot 04-adjust-structure
press tool_curves --role "radio button" --in AdjustPage --at 0.2,0.5
expect_page CurvePage
shot 05-curves
drag_on "#CurvePage" 0.52,0.815 0.52,0.91   # the curve's middle (drawn over the picture's lower part), dragged down
expect_page CurvePage
shot 06-curves-point
press gen_done --in CurvePage
expect_page AdjustPage
shot 07-adjust-from-curves
press gen_color --in AdjustPage
expect effect_colorize --role "radio button" --in AdjustPage   # Color's set
shot 08-adjust-color
tab effect_temp
shot 09-adjust-temperature
tab effect_bw_orig
shot 10-adjust-bw
press effect_hue --role "radio button" --in AdjustPage --at 0.2,0.5   # asks whether black and white stays
expect_page AdjustPage ConfirmActionPopup
shot 11-bw-question
press gen_no --in ConfirmActionPopup
expect_page AdjustPage
expect effect_hue --role "radio button" --in AdjustPage --checked
shot 12-adjust-hue
press gen_done --in AdjustPage
expect_page Editor
expect gen_undo --in Editor
shot 13-editor-adjusted
# Done wrote the adjusted photo as a new temporary file (they have no extension).
result=$(find "$work/qhome/temp" -type f -newer "$shots/11-bw-question.png" -print | head -1)
[[ -n $result ]] || { echo "adjust-road: no result picture was written"; exit 1; }
size=$(identify -format '%wx%h' "$result")
echo "adjust-road: result $result $size"
[[ $size == 600x400 ]] || { echo "adjust-road: the result is not the photo's size"; exit 1; }
press tools --in Editor
press tool_curves --in Editor
expect_page CurvePage
shot 14-curves-from-editor
press gen_close --in CurvePage           # nothing changed, so nothing is asked
expect_page Editor
shot 15-editor-again
