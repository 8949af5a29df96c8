# The explore tab, for tests/drive/drive.sh (run from the project folder)
# against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/explore.sh
# The sections (banners, hashtag chips, the navigation card, the photo
# section under its title), then a photo of the section opened in the
# photo browser. Run with -f offline instead (the service at a closed port
# of 127.0.0.1), it shows the offline state with the recent pictures. Coordinates are the window's at the
# drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 460 775             # Explore
pause 6
alive
shot 01-explore
click 800 700             # a photo of the photo section
pause 3
shot 02-explore-photo-browser
