# The feed cards' popups, for tests/drive/drive.sh (run from the project
# folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-card-popups.sh
# Signed in as the fake's "ann": the ⋯ menu of cy's card (share, repost, add
# to a collection, report and copy link offered), the comment counter's
# details on the comments tab, the report popup, and then the profile's
# Create Collection popup, a collection named and created. Coordinates are the
# window's at the default 1600x1000 screen. Each step waits for what its
# click opens; cy's card foot is found where the wheel left it.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/screen-wait.sh
source tests/drive/screen-wait.sh
white="255 255 255"     # the details and report popups
fruit="166 105 24"      # cy's photo (the test photos' fruit) before the wheel
lime="60 75 16"         # its lime after the wheel
frame="10 10 12"        # a menu's edge
wait_colour 620 775 "74 163 255"          # the home page's plus
click 154 775             # My Network
pause 2
source tests/drive/sign-in-ann-on-feed.sh
wait_colour 48 110 "19 35 60"             # the stickers row of the signed-in feed (its first sticker)
# The sign-in's message over the cards takes the wheel while it shows.
wait_colour 560 400 "$fruit" 30
alive
# The stickers row pushes the cards' foot below the window: two wheel steps
# over bo's card, then cy's foot is the first dark row under its photo.
xdotool mousemove --window "$win" 150 480
wheel down 2
find_down 600 250 740 "27 27 32"
foot=$((found + 20))
click 813 $foot           # cy's ⋯
find_down 930 $foot 790 "$frame"
menu=$found
shot 01-card-menu
key Escape
wait_not_colour 930 "$menu" "$frame"
click 768 $foot           # cy's comment counter
wait_colour 640 400 "$white"
alive
shot 02-details-comments
key Escape
wait_colour 780 300 "$lime"
click 813 $foot           # cy's ⋯
find_down 930 $foot 790 "$frame"
click 844 $((found + 87)) # Report, the fourth item
wait_colour 640 480 "$white"
alive
shot 03-report
key Escape
wait_colour 780 300 "$lime"
click 1122 776            # Profile
wait_colour 40 85 "36 51 84"              # ann's picture (its sky)
click 110 187             # the saved tab
wait_colour 640 230 "88 88 94"            # its Create Collection bar
wait_colour 100 300 "38 53 84"            # the first collection's first photo
shot 04-profile-saved
click 640 222             # Create Collection
wait_colour 640 360 "$white"
alive
shot 05-create-collection
type Harbours
click 760 465             # Done
# The new, empty collection heads the list.
wait_colour 100 300 "50 50 50"
shot 06-collection-created
