# drive: -f offline -- @photos/coffee.png RedEye_Page
# The point-retouch pages as a user meets them, for tests/drive/drive.sh
# (run from the project folder) with the pages' drive program in place of the
# program, which opens one page straight on the picture (in the program the
# face tool's menu opens them):
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/effects/quorbel_point_retouch_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets PAGE=RedEye_Page tests/drive/drive.sh -b $bin \
#       tests/drive/point-retouch.sh -- tests/photos/coffee.png RedEye_Page
# (PAGE and the last argument: RedEye_Page, ColorEye_Page or BlemishFixPage.)
# The page, its ring dragged (or, on the blemish page, a press held with the
# magnifier shown and released), an apply, Ctrl+wheel zoom, then Done.
# Each control is found in the accessibility tree and each step checks the
# page (tests/drive/walk/steps.sh); the ring and the picture are the page's
# own area, so the drag and the wheel go to fractions of the page (1280 x 800
# at the drive's default 1600x1000 screen). The steps have no press held
# while a shot is taken, so the blemish page's magnifier is pressed by
# xdotool at the window's coordinates.
# shellcheck shell=bash disable=SC2154
page=${PAGE:-RedEye_Page}
expect_page "$page"
expect gen_done --in "$page"
shot "01-$page"
if [[ $page == BlemishFixPage ]]; then
  xdotool mousemove --window "$win" 560 300 mousedown 1 mousemove --window "$win" 600 330
  pause 1
  shot "02-$page-magnifier"
  xdotool mouseup 1
  expect gen_undo --in "$page"
else
  # The red-eye page has no settings panel, so its picture stands taller.
  if [[ $page == RedEye_Page ]]; then ring=0.499,0.495; else ring=0.499,0.43; fi
  drag_on "^$page" "$ring" 0.4375,0.375   # the ring, from its centre
  expect_page "$page"
  shot "02-$page-ring-moved"
  press gen_apply --in "$page"
  expect gen_undo --in "$page"                          # the retouch is an edit to undo
fi
expect_page "$page"
shot "03-$page-applied"
xdotool keydown ctrl
wheel_on "^$page" up 3 --at 0.625,0.5
xdotool keyup ctrl
expect_page "$page"
shot "04-$page-zoomed"
