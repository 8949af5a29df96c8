# Explore's header, for tests/drive/drive.sh (run from the project folder)
# against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/explore-header.sh
# The search field, Discover artists and the bell over the sections; the
# search field opens the search page; signed out, Discover artists asks to
# sign in first. Coordinates are the window's at the drive's default
# 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 460 775             # Explore
pause 6
shot 01-explore-header
click 138 25              # the search field
pause 4
shot 02-search-from-explore
click 24 18               # the window's back arrow: Explore again (the search page lies above home)
pause 3
click 300 25              # Discover artists
pause 3
shot 03-discover-artists-sign-in
