# drive: -s 1280x800
# The network feed for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 against the community fake (run from the project folder): My
# Network signed in as the fake's "ann", with the followed hashtags' chips
# (drawn at the page's next showing) and the list scrolled so that the cards'
# footers, their likes, comments and more, show under the pictures.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 6
alive
click 460 775             # Explore
pause 2
click 154 775             # back to My Network
pause 3
xdotool mousemove --window "$win" 640 500
wheel down 3
pause 2
alive
shot feed
