# drive: -f fake+--fail,/fake-images/=500
# The share panel of a community photo whose picture the service fails, for
# tests/drive/drive.sh (run from the project folder) against the community
# fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/share-photo-failure.sh
# Signed in as the fake's "ann", Share in the ⋯ menu of cy's feed card opens
# the panel; its picture does not come, and the panel says the service failed
# (not "A network error occurred"). Coordinates as share-photo.sh's.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 7
alive
xdotool mousemove --window "$win" 622 480
wheel down 2
pause 2
click 813 640             # cy's ⋯
pause 2
click 842 670             # Share
pause 2
alive
shot 01-share-panel-picture-failed
