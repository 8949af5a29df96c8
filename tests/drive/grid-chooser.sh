# The grid layout chooser for ../shared/tools/drive.sh (run from the project
# folder) with its drive program in place of the program, which opens the
# chooser alone:
#   mkdir -p /tmp/grid-drive/app
#   ln -sf $PWD/build/composition/quorbel_grid_chooser_drive /tmp/grid-drive/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -b /tmp/grid-drive -s 1280x800 tests/drive/grid-chooser.sh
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
