# drive: -f env -- quorbel://shop?id=package_pins
# The shop item popup as a link opens it, for tests/drive/drive.sh with
# the program started on "quorbel://shop?id=package_pins" against the shop
# of tests/drive/shop-content.sh (see there): the previews, Install, the
# spinner, Installed, "More" and Uninstall. Coordinates are the window's at
# the drive's default 1600x1000 screen.
# shellcheck shell=bash
pause 4
shot shop-popup-01-install
click 639 327            # Install
pause 0.3
shot shop-popup-02-downloading
pause 2
shot shop-popup-03-installed
click 823 327            # More
pause 1
shot shop-popup-04-more
click 855 357            # Uninstall
pause 1
shot shop-popup-05-uninstalled
