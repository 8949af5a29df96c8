# drive: -f env -- @photos/coffee.png
# The shop as the editor's Shop button opens it, for tests/drive/drive.sh
# started on a photo against the shop of tests/drive/shop-home-content.sh
# (see there): the three tabs, a hot card's popup, a browse category and its
# back arrow, and the search with results. Coordinates are the window's at 1280x800.
# shellcheck shell=bash
pause 6
click 300 600            # the "what's new" layer over the top left takes the first click
pause 1
click 1220 770           # Shop
pause 5
shot shop-home-01-promoted
click 180 266            # New
pause 3
shot shop-home-02-new
click 90 350             # the first hot tile
pause 3
shot shop-home-03-popup
key Escape               # back closes the popup, the page stays
pause 2
click 266 266            # FREE
pause 3
shot shop-home-04-free
click 90 490             # the first browse category
pause 4
shot shop-home-05-category
click 22 26              # the window's back arrow over the category
pause 3
shot shop-home-05b-back
click 1125 265           # the search entry
pause 2
type "Pack 1"
pause 4
shot shop-home-06-search
