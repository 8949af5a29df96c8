# drive: -s 1280x800 -- @photos/coffee.png
# The shop while the service is out of reach, then back, for
# tests/drive/drive.sh at a 1280x800 screen, started on a photo against the
# community fake, which the scenario stops before the shop opens (run from
# the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/shop-offline.sh
# The editor's Shop button opens the shop on its Promoted tab: it, the New
# tab and the Free tab each show the error bar. Then the fake starts again
# on its port; the Free tab's Retry brings the categories and bundles, and
# the other tabs their lists with them.
# shellcheck shell=bash disable=SC2154
fake_stop
pause 6
click 300 600            # the "what's new" layer over the top left takes the first click
pause 1
click 57 772             # Shop, on the foot strip's second row
pause 6
alive
shot shop-offline-01-promoted
click 180 60             # New
pause 2
shot shop-offline-02-new
click 266 60             # FREE
pause 2
shot shop-offline-03-free
fake_start
pause 2
click 692 114            # the Free tab's Retry
pause 5
alive
shot shop-offline-04-free-back
click 180 266            # New, under the banners that came with the lists
pause 3
shot shop-offline-05-new-back
click 94 266             # Popular
pause 3
shot shop-offline-06-promoted-back
