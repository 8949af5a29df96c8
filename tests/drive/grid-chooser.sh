# drive: -s 1280x800 -f offline
# The grid layout chooser for tests/drive/drive.sh (run from the project
# folder) with its drive program in place of the program, which opens the
# chooser alone:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/composition/quorbel_grid_chooser_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/grid-chooser.sh
# The five lists with their rendered icons, a scroll down, a press on a
# layout: the chooser goes and the program prints what was chosen. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page GridCollageChooser
expect %0 --in GridCollageChooser
shot g01-chooser
wheel_on "@scroll bar" --in GridCollageChooser down 5     # the panel scrolls to the lines list
expect "=Lines" --role label --in GridCollageChooser
shot g02-scrolled
wheel_on "@scroll bar" --in GridCollageChooser up 10
expect "=Square" --role label --in GridCollageChooser   # waits until the list stands still
press %0 --nth 1 --in GridCollageChooser       # the second square layout: two rows
expect_gone "=GridCollageChooser" --role filler
shot g03-back
grep -q "^chosen: 2 cells" "$work/stdout.log" || { echo "grid-chooser: no two-cell layout was chosen"; cat "$work/stdout.log"; exit 1; }
