# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The cut-out page for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 started on the coffee photo (run from the project folder): the
# editor, Cutout, its help tapped away and the cup and saucer painted over in
# two strokes, then Cut out and the cut shown. Each control is found in the
# accessibility tree and each step checks the page it leads to
# (tests/drive/walk/steps.sh); the strokes go at fractions of the page's
# largest unnamed area, the body that holds the canvas.
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tool_cutout --in Editor
expect_page CutOutPage
press cutout_tutorial_outline_to_cut --role label --in CutOutPage   # a tap closes the help
expect_gone cutout_tutorial_outline_to_cut --role label --in CutOutPage
drag_on "#CutOutPage" 0.173,0.629 0.178,0.532 0.193,0.445 0.219,0.359 0.259,0.285 0.312,0.235 0.317,0.173 \
  0.339,0.104 0.390,0.059 0.485,0.042 0.580,0.058 0.638,0.104 0.660,0.164 0.680,0.169 0.680,0.235 0.672,0.285 \
  0.704,0.346 0.736,0.433 0.757,0.532 0.759,0.629
drag_on "#CutOutPage" 0.758,0.645 0.748,0.716 0.719,0.802 0.668,0.876 0.602,0.933 0.514,0.963 0.427,0.958 \
  0.339,0.926 0.266,0.864 0.215,0.785 0.185,0.703 0.175,0.641
expect_page CutOutPage
shot painted
press gen_cut_out --in CutOutPage
expect cutout_show_mask --role "check box" --in CutOutPage --timeout 60   # the cut shown, its mask switch beside
expect_page CutOutPage
shot cutout
