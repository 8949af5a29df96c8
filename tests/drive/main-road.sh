# drive: -f offline
# The main road as a new user walks it, for tests/drive/drive.sh (run from
# the project folder): home, plus, Edit, the gallery dialog (Return), the
# editor, an effect applied, Share, Send, Save in the save-as popup (a name
# typed over the suggestion, Return), the saved JPEG checked, then Escape up
# to the exit question and Confirm. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the greyness check of the saved JPEG shows the
# road applied B&W.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
home=(HomePage ActionableExplorePage)

expect_page "${home[@]}"
shot 01-home
press gen_create --in HomePage
expect_page "${home[@]}" HomeChooserPanel
shot 02-create
press gen_edit --in HomeChooserPanel
expect_page "${home[@]}" HomeChooserPanel ChoosePicNew
shot 03-photo-source
press tooltip_select_photo_source --in ChoosePicNew
expect button_choose_from_gallery --role "list item" --in ChoosePicNew
shot 04-sources
press button_choose_from_gallery --role "list item" --in ChoosePicNew
choose_files "$photo"
expect_page Editor
shot 06-editor
press effects --in Editor
expect_page Effect
shot 07-effect
press "=B&W" --role "list item" --in Effect
expect gen_apply --in Effect
shot 08-effect-chosen
press gen_apply --in Effect
expect_page Effect
shot 09-applied
press gen_done --in Effect
expect_page Editor
expect gen_undo --in Editor
shot 10-editor-edited
press gen_export --in Editor
expect_page Editor ExportControl
shot 11-export
press si_export_type_send --in ExportControl
shot 12-send
# Send hands the edited picture to the desktop's launcher.
for _ in $(seq 100); do grep -qs 'tempPic[.]png$' "$work/opened" && break; sleep 0.1; done
grep -qs 'tempPic[.]png$' "$work/opened" || { echo "main-road: Send handed no picture to the launcher"; exit 1; }
# The message Send leaves closes by itself after about 2.5 s; a tap while it
# shows only closes it, so Save waits for it to go.
expect_page Editor ExportControl
press gen_save --in ExportControl
expect_page Editor ExportControl saveAsControl
shot 13-save-as
type road
key Return
expect_page Editor ExportControl
shot 14-saved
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
press gen_back --in ExportControl         # the export popup's back arrow
expect_page Editor
key Escape               # leaves the editor: a save is not the export's Done, so it asks first
expect_page Editor ConfirmActionPopup
shot 15-discard-question
press gen_discard --in ConfirmActionPopup
expect_page "${home[@]}" HomeChooserPanel
shot 15-home
press gen_create --in HomePage           # the plus button, now a cross, closes the create panel
expect_page "${home[@]}"
shot 16-home-plain
key Escape               # asks whether to leave
expect_page "${home[@]}" ExitAppPopup
shot 17-exit-question
press gen_confirm --in ExitAppPopup
# The program ends on its own; a build with the sanitizers takes seconds to.
program_left 30
echo "main-road: the program left"
