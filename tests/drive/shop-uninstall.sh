# drive: -s 1280x800 -- @photos/coffee.png
# The shop's grid following an install and an uninstall, for
# tests/drive/drive.sh -s 1280x800 against the community fake, whose shop
# serves the packages (run from the project folder, the photo as the
# program's argument):
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-uninstall.sh -- tests/photos/coffee.png
# The editor's Shop, the Neon glow card's popup, Install, the popup closed
# (the card says "Installed"), the popup again, More, Uninstall, closed (the
# card says "FREE" again).
# shellcheck shell=bash
pause 5
click 1223 769            # Shop
pause 5
shot 01-grid
click 178 200             # the Neon glow card
pause 3
shot 02-popup
click 639 392             # Install
pause 3
shot 03-installed-popup
click 821 309             # the popup's close button
pause 2
shot 04-grid-installed
click 178 200             # the card again
pause 3
shot 05-popup-again
click 819 392             # More (…)
pause 1
shot 06-more
click 855 422             # Uninstall
pause 2
shot 07-uninstalled-popup
click 821 309             # the popup's close button
pause 2
shot 08-grid-uninstalled
