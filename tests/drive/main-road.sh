# drive: -f offline
# The main road as a new user walks it, for tests/drive/drive.sh (run from
# the project folder): home, plus, Edit, the gallery dialog (Return), the
# editor, an effect applied, Share, Send, Save in the save-as popup (a name
# typed over the suggestion, Return),
# the saved JPEG checked, then Escape up to the exit question and Confirm.
# Coordinates are the window's (1280x800) at the drive's default 1600x1000
# screen, pages above the home page below the window's back strip; the greyness check of the saved JPEG shows the road reached the
# effects page and applied B&W.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 2
shot 01-home
click 639 775            # the plus button
pause 1
shot 02-create
click 537 712            # Edit
pause 2
shot 03-photo-source
click 443 85             # the header "Recent" opens the source list
pause 1
shot 04-sources
click 502 397            # Choose From Gallery
pause 2
shot 05-gallery-dialog
type "$photo"
key Return
pause 4
alive
shot 06-editor
click 143 741            # Effects
pause 4
shot 07-effect
click 210 750            # B&W
pause 4
shot 08-effect-chosen
click 1058 57            # Apply
pause 4
shot 09-applied
click 1230 57            # Done
pause 4
shot 10-editor-edited
click 1230 57            # Share
pause 3
shot 11-export
click 735 533            # Send
pause 2
shot 12-send
# The message Send leaves closes by itself after about 2.5 s; a tap while it
# shows only closes it, so Save waits for it to go.
pause 2
click 544 625            # Save
pause 2
shot 13-save-as
type road
key Return
pause 1
alive
shot 14-saved
pause 2
saved=$(find "$work/qhome" -name 'road.jpeg' -print -quit)
[[ -n $saved ]] || { echo "main-road: no road.jpeg was saved"; exit 1; }
echo "main-road: saved $saved"
identify "$saved"
cp "$saved" "$shots/road.jpeg"
[[ $saved == */pictures/road.jpeg ]] || { echo "main-road: saved outside the picture folder"; exit 1; }
# Grey, as the effect made it: the red and blue of the middle pixel agree.
middle=$(convert "$saved" -gravity center -crop 1x1+0+0 -format '%[fx:int(255*abs(r-b))]' info:)
echo "main-road: red-blue difference in the middle: $middle"
(( middle <= 8 )) || { echo "main-road: the saved picture does not show the edit"; exit 1; }
click 467 155            # the export popup's back arrow
pause 1
key Escape               # leaves the editor: a save is not the export's Done, so it asks first
pause 2
shot 15-discard-question
click 742 431            # Discard
pause 2
shot 15-home
click 639 775            # the plus button, now a cross, closes the create panel
pause 1
shot 16-home-plain
key Escape               # asks whether to leave
pause 2
shot 17-exit-question
click 726 466            # Confirm
# The program ends on its own; a build with the sanitizers takes seconds to.
program_left 30
echo "main-road: the program left"
