# drive: -s 1280x800 -f fake+--fail-once,/settings=500 -- @photos/coffee.png
# The shop's Popular tab when the service's settings did not come at start
# (so nothing named the promoted packages), for tests/drive/drive.sh at a
# 1280x800 screen, started on a photo against the fake whose first settings
# answer fails (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS \
#       tests/drive/shop-popular-settings.sh -- tests/photos/coffee.png
# Popular shows its error bar; its Retry asks for the settings again and
# lists the packages they promote.
# shellcheck shell=bash disable=SC2154
pause 6
click 300 600            # the "what's new" layer over the top left takes the first click
pause 1
click 57 772             # Shop, on the foot strip's second row
pause 6
alive
shot 01-popular-without-settings
click 692 311            # Popular's Retry, in the bar under the tabs
pause 5
alive
shot 02-popular-retried
