# drive: -f offline
# The cut-out road for tests/drive/drive.sh -s 1280x800 (run from the
# project folder): the editor on the coffee photo, Cutout, the help tapped
# away, two strokes along the cup and saucer, Cut out, the cut shown, the mask
# toggle, Done, the sign-in it asks for left with Escape, and the sticker back
# in the editor.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/bench/cutout/data/coffee.png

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

pause 2
click 639 775            # the plus button
pause 1
click 537 712            # Edit
pause 2
click 639 122            # the header tip opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
click 662 741            # Cutout
pause 3
shot 01-cutout-help
click 640 400            # a tap closes the help
pause 1
# The outline of the cup and its saucer, in two strokes that nearly meet.
stroke 222 513 228 439 247 373 280 308 331 252 400 214 406 167 434 115 499 81 621 68 742 80 817 115 845 160 871 164 870 214 860 252 901 298 942 364 969 439 972 513
stroke 970 525 957 579 920 644 855 700 770 743 658 766 546 762 434 738 340 691 275 631 237 569 224 522
pause 1
shot 02-cutout-painted
click 1230 57            # Cut out
pause 4
alive
shot 03-cutout-result
click 600 773            # Show mask
pause 1
shot 04-cutout-mask
click 600 773
pause 1
click 1230 773           # Done: the sticker goes to the editor, and its upload to the own stickers asks for a sign-in
pause 4
alive
shot 05-sign-in
key Escape               # no sign-in: the sticker stays in the editor only
pause 2
alive
shot 06-editor-sticker
