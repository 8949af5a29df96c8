# drive: -s 1280x800 -f offline -- chooser
# The photo chooser's Dropbox and OneDrive folders over the local stand-ins of
# the services, with the cloud-pages drive program in place of the program
# (see cloud-pages.sh for the link), at 1280x800:
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/chooser-clouds.sh -- chooser
# Each source: its top, a folder opened by its tile and the header's button
# stepping back out of it; last a OneDrive picture tapped, which closes the
# chooser.
# shellcheck shell=bash disable=SC2154
source_list() { click 443 66; pause 1; }
back_button() { click 856 66; pause 2; }
pause 4
alive
source_list
click 464 227            # Dropbox
pause 3
shot 01-dropbox
click 477 170            # the first folder
pause 3
shot 02-dropbox-folder
back_button
shot 03-dropbox-back
source_list
click 468 304            # One Drive
pause 3
shot 04-onedrive
click 477 170            # Camera roll
pause 3
shot 05-onedrive-folder
back_button
shot 06-onedrive-back
click 477 170            # Camera roll again
pause 3
click 477 145            # its first photo
pause 4
alive
shot 07-onedrive-picked
