# drive: -s 1280x800 -f offline
# The grid layout chooser for tests/drive/drive.sh (run from the project
# folder) with its drive program in place of the program, which opens the
# chooser alone:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/composition/quorbel_grid_chooser_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/grid-chooser.sh
# The five lists with their rendered icons, a scroll down, a tap on a
# layout (the program prints what was chosen).
# shellcheck shell=bash disable=SC2154
pause 4
shot g01-chooser
xdotool mousemove --window "$win" 640 600
wheel down 5             # the panel scrolls to the lines list
pause 1
shot g02-scrolled
wheel up 10
pause 1
click 575 157            # the second square layout: two rows
pause 2
alive
shot g03-back
