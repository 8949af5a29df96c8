# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The cut-out page for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 started on the coffee photo (run from the project folder): the
# editor, Cutout, its help tapped away and the cup and saucer painted over in
# two strokes, then Cut out and the cut shown. Coordinates are the window's
# (1280x800).
# shellcheck shell=bash disable=SC2154

# A stroke through the window points given as x y pairs, at a hand's pace
# (moves sent faster are merged into one by the window system's queue).
stroke() {
  local args=(mousemove --window "$win" "$1" "$2" mousedown 1)
  shift 2
  while (($#)); do
    args+=(sleep 0.05 mousemove --window "$win" "$1" "$2")
    shift 2
  done
  xdotool "${args[@]}" mouseup 1
  sleep 0.3
}

pause 5
alive
click 661 741; pause 6   # Cutout
click 640 400; pause 1   # a tap closes the help
stroke 222 513 228 439 247 373 280 308 331 252 400 214 406 167 434 115 499 81 621 68 742 80 817 115 845 160 871 164 870 214 860 252 901 298 942 364 969 439 972 513
stroke 970 525 957 579 920 644 855 700 770 743 658 766 546 762 434 738 340 691 275 631 237 569 224 522
pause 1
shot painted
click 1230 57; pause 5   # Cut out
alive
shot cutout
