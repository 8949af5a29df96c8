# drive: -s 1280x800 -f offline
# A grid collage for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder): home, plus, Collage, Grid, four
# photos typed into the gallery dialog, the first four-cell template, the
# collage editor. Coordinates are the window's (1280x800); the chooser lies
# below the window's back strip.
# shellcheck shell=bash disable=SC2154
[[ -r $photos/coffee.png ]] || photos=$project/core/tests/data
pause 3
click 639 775; pause 1   # the plus button
click 639 712; pause 1   # Collage
click 639 712; pause 3   # Grid
click 443 88; pause 1    # the header "Recent" opens the source list
shot chooser-sources
click 502 397; pause 2   # Choose From Gallery
type "\"$photos/coffee.png\" \"$photos/brick.png\" \"$photos/grass.png\" \"$photos/motorcycle_left.png\""
key Return
pause 5
alive
shot templates
click 499 663; pause 5   # the first four-cell template
alive
shot collage
