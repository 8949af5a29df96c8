# The share panel of a community photo, for tests/drive/drive.sh (run from
# the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/share-photo.sh
# Signed in as the fake's "ann": Share in the ⋯ menu of cy's feed card opens
# the panel with the link and Facebook only (cy's photo is not Reworkable);
# Send puts the link on the clipboard. Ann's own photo, opened from her
# profile in the photo browser, offers everything: the wallpaper says the
# desktop under test cannot, and Save opens the dialog with the panel's own
# suggested name and saves. Coordinates are the window's at the default
# 1600x1000 screen.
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
click 842 670             # Share
pause 5
alive
shot 02-share-panel
click 326 763             # Send
pause 1
shot 03-link-on-clipboard
pause 6
key Escape                # the panel closes
pause 2
click 1122 776            # Profile
pause 5
click 160 360             # ann's first photo
pause 4
alive
click 1256 63             # more actions
pause 1.5
key Down
key Return                # Share
pause 5
alive
shot 04-own-photo-share
click 221 763             # Wallpaper
pause 1.5
shot 05-wallpaper-unsupported
pause 6
click 639 763             # Save
pause 3
alive
shot 06-save-dialog
key Return
pause 0.8
shot 07-saved
