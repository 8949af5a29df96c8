# The feed cards' popups, for ../shared/tools/drive.sh (run from the project
# folder) against the community fake started first with
#   eval "$(scripts/fake-service.sh)"
# Signed in as the fake's "ann": the ⋯ menu of cy's card (share and
# report offered), the report popup, the comment counter's details on the
# comments tab, and then the profile's Create Collection popup. The fake's
# feed photos carry no public flag, so the card offers no add to a
# collection there. The fake program serves neither a photo's comments nor
# new collections, so the comments tab shows its retry bar and Done leaves
# the naming popup up. Coordinates are the window's at the default 1600x1000
# screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 7
alive
# Signed in, the stickers row pushes the cards' foot below the window: the
# feed is scrolled by two wheel steps first.
xdotool mousemove --window "$win" 622 480
wheel down 2
pause 2
click 813 640             # cy's ⋯
pause 2
shot 01-card-menu
key Escape
pause 1
click 768 640             # cy's comment counter
pause 4
alive
shot 02-details-comments
key Escape
pause 2
click 813 640             # cy's ⋯
pause 2
click 844 713             # Report
pause 3
alive
shot 03-report
key Escape
pause 2
click 1122 776            # Profile
pause 5
click 110 187             # the saved tab
pause 3
shot 04-profile-saved
click 640 222             # Create Collection
pause 3
alive
shot 05-create-collection
type Harbours
click 760 462             # Done
pause 4
shot 06-collection-created
