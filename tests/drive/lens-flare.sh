# drive: -f offline
# A lens flare laid over a photo, for tests/drive/drive.sh -s 1280x800 (run
# from the project folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Edit,
# the gallery dialog, the editor's Lens flare button, the first flare of the
# chooser, its light source dragged up and right on the add page, then Done
# back to the editor with the flare in the picture.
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
shot 01-editor
click 973 770            # Lens flare
pause 3
shot 02-chooser
click 70 113             # the first flare
pause 4
alive
shot 03-addpage-flare
# The light source handle, dragged step by step as a hand does.
xdotool mousemove --window "$win" 802 263 mousedown 1; sleep 0.1
for p in 850:280 900:250 950:220 1000:180; do xdotool mousemove --window "$win" "${p%:*}" "${p#*:}"; sleep 0.05; done
xdotool mouseup 1; sleep 0.5
shot 04-flare-moved
click 1230 57            # Done
pause 4
alive
shot 05-editor-with-flare
