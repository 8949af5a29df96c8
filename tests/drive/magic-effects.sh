# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The online effects page as a user meets it, for tests/drive/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, which stands in for the online effects service on 127.0.0.1:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/effects/quorbel_magic_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#       tests/drive/magic-effects.sh -- tests/photos/coffee.png
# The editor's Magic button, a pick of the first effect, the fade, a blend
# mode, brush mode (which shows the result unfaded in Normal), then Done.
# Coordinates are the window's at a 1280x800 screen.
# shellcheck shell=bash disable=SC2154
pause 4
shot 01-editor
click 952 770            # Magic
pause 4
alive
shot 02-magic-page
click 66 762             # the first effect, Sketch
pause 4
alive
shot 03-magic-result
click 330 652            # the fade, about a quarter
pause 2
shot 04-magic-faded
click 24 689             # Screen
pause 1
shot 05-magic-screen
click 1239 761           # Brush
pause 2
shot 06-magic-brush
drag 780 300 800 300     # an erasing touch on the cup
pause 1
shot 07-magic-brush-stroke
click 1230 773           # the brush bar's Done
pause 1
shot 08-magic-after-brush
click 1239 10            # Done
pause 4
alive
shot 09-editor-with-result
