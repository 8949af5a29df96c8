# drive: -s 1280x800 -f offline -- @photos/coffee.png
# Tool pages whose pictures and hints once sat wrong, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder), on a photo:
#   tests/drive/drive.sh -s 1280x800 tests/drive/layout-bands.sh -- tests/photos/coffee.png
# The shape mask (the picture down to the shape strip), square fit's colour
# swatches (the chosen one in its own colour), the effect page's gradient hint
# before and after Apply, colour splash's brush stage (the picture down to the
# colour slots, the settings tab whole). Each page is left by the window's
# arrow. Coordinates are the window's (1280x800).
# shellcheck shell=bash disable=SC2154
back() { click 24 18; pause "${1:-3}"; }
# Back, and Discard when the page asks (over the editor the click hits nothing).
leave() { back; click 735 431; pause 3; alive; }
pause 5
alive
# Tools, Shape mask.
click 57 741; pause 2
click 60 573; pause 5
shot 01-shape-mask
back
# Tools, Square fit, Color, a brown swatch; leaving asks to discard.
click 57 741; pause 2
click 60 635; pause 4
click 62 725; pause 2
click 377 755; pause 2
shot 02-square-fit-brown
leave
# Effects, Drama: the gradient hint under Draw; Apply takes it away.
click 143 741; pause 5
click 481 750; pause 5
shot 03-effect-hint
click 1058 57; pause 5
shot 04-effect-applied
leave
# Auto edit, Color Splash, Edit: a colour picked, then the brush stage.
click 230 741; pause 4
click 313 700; pause 3
click 1153 48; pause 5
click 640 350; pause 3
shot 05-splash-picked
click 1230 770; pause 3
shot 06-splash-brush
