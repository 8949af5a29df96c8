# Pages opened from the home tabs, signed in, for tests/drive/drive.sh
# (run from the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/home-tab-pages.sh
# My Network scrolled a little, then a followed hashtag's chip: the hashtag
# page opens over the home page and stays while the badge poll (every two
# minutes) runs; Escape brings the feed back where it was scrolled. Then
# Explore scrolled, its search box and a search: Escape brings explore back
# as it was. Coordinates are the window's at the drive's default 1600x1000
# screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 6
click 460 775             # Explore
pause 2
click 154 775             # back to My Network: the followed hashtags' chips
pause 3
shot 01-feed-chips
xdotool mousemove --window "$win" 622 480
wheel down 2
pause 2
shot 02-feed-scrolled
click 35 63               # the first chip
pause 4
alive
shot 03-hashtag-page
pause 125                 # a badge poll runs while the hashtag page is shown
alive
shot 04-hashtag-page-after-poll
key Escape
pause 2
alive
shot 05-feed-back
click 460 775             # Explore
pause 5
xdotool mousemove --window "$win" 622 480
wheel down 2
pause 2
shot 06-explore-scrolled
click 138 24              # the search box
pause 3
type "sky"
key Return
pause 3
alive
shot 07-search
key Escape
pause 2
alive
shot 08-explore-back
