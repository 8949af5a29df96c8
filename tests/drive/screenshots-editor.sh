# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The editor's pages for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 started on a photo (run from the project folder): the editor,
# the crop page from the Tools column, the drawing page and the effect page
# with B&W chosen, each left by the window's back arrow (the cut-out page has
# a scenario of its own, screenshots-cutout.sh).
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
back() { press gen_go_back; expect_page Editor; }
expect_page Editor
shot editor
press tools --in Editor
press gen_crop --in Editor
expect_page CropPage
expect gen_rotate --in CropPage
shot crop
back
press gen_draw --in Editor
expect_page DrawPage
shot draw
back
press effects --in Editor
expect_page Effect
press "=B&W" --role "list item" --in Effect
expect gen_apply --in Effect              # the choice has run
shot effect
