# drive: -f fake+--slow-pages,15000
# The feed's and explore's lists while their next page loads, for
# tests/drive/drive.sh (run from the project folder) at the default
# screen (a 1280x800 window), against the community fake started with slow later pages:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS tests/drive/list-loading.sh
# Signed in, the network feed scrolled to its end shows the loading row
# under its cards until the next cards come; then explore, scrolled to the
# end of its first 30 photos, shows it under the photos.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 6
alive
shot 01-feed-first-page
wheel down 40
pause 2
shot 02-feed-loading-next-page
pause 16
shot 03-feed-next-page-shown
click 460 775             # Explore
pause 7
click 1000 82             # the quick actions' empty end, for the pointer
wheel down 130
pause 1
shot 04-explore-loading-next-page
pause 16
shot 05-explore-next-page-shown
alive
