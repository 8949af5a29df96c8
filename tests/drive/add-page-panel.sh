# drive: -s 1280x800 -f offline
# The add page's own panel, for tests/drive/drive.sh -s 1280x800 (run from
# the project folder): home, plus, Edit, the gallery dialog, the editor's Lens
# flare button and its first flare, then on the add page its Add button, the
# panel's Lens flare and another flare from the chooser, and Done back in the
# editor with both flares in the picture.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 2
click 639 775            # the plus button
pause 1
click 537 712            # Edit
pause 2
click 639 122            # the header tip opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
click 973 770            # Lens flare
pause 3
click 70 113             # the first flare
pause 4
alive
shot 01-addpage-one-flare
click "${ADD_X:-596}" "${ADD_Y:-57}"     # the add page's Add button
pause 1
shot 02-panel
click "${LENS_X:-768}" "${LENS_Y:-698}" # the panel's Lens flare
pause 3
alive
shot 03-flare-chooser
click "${FLARE_X:-230}" "${FLARE_Y:-113}" # another flare
pause 4
alive
shot 04-addpage-two-flares
click 1230 57            # Done
pause 4
alive
shot 05-editor-with-flares
