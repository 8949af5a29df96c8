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
# Coordinates are the window's (1280 x 800) at the drive's default 1600x1000
# screen.
# shellcheck shell=bash disable=SC2154
page=${PAGE:-RedEye_Page}
pause 4
alive
shot "01-$page"
if [[ $page == BlemishFixPage ]]; then
  xdotool mousemove --window "$win" 560 300 mousedown 1 mousemove --window "$win" 600 330
  pause 1
  shot "02-$page-magnifier"
  xdotool mouseup 1
  pause 2
else
  # The red-eye page has no settings panel, so its picture stands taller.
  if [[ $page == RedEye_Page ]]; then ring=(639 396); apply=(1230 773); else ring=(639 344); apply=(1230 669); fi
  drag "${ring[@]}" 560 300   # the ring, from its centre
  pause 1
  shot "02-$page-ring-moved"
  click "${apply[@]}"         # Apply
  pause 2
fi
alive
shot "03-$page-applied"
xdotool mousemove --window "$win" 800 400 keydown ctrl click --repeat 3 4 keyup ctrl
pause 1
shot "04-$page-zoomed"
