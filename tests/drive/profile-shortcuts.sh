# drive: -k -s 1280x800
# The profile's shortcuts, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-shortcuts.sh
# Signs in as ann from the Profile tab, opens her picture, edits her name from
# there and saves it on the fake; her profile shows it as soon as it is back.
# Then the header's Cutout: the photo chooser, its source list, the gallery's
# file dialog and the editor's cut-out page. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
expect "=Ann Lee" --role label --in ProfilePageNew
shot 01-own-profile
press profile_photo --in ProfilePageNew   # her picture
expect_page HomePage ProfilePageNew UserPhotoWithDetailsPopup
expect "=Ann Lee" --role label --in UserPhotoWithDetailsPopup
shot 02-avatar-popup
press gen_edit --in UserPhotoWithDetailsPopup   # the settings page over her profile
expect_page ProfileSettingsPageNew
expect profile_setting_edit_profile --role label --in ProfileSettingsPageNew
shot 03-settings-from-avatar
press profile_txt_name --role text --in ProfileSettingsPageNew
key ctrl+a
type "Ann Leeway"
press gen_done --in ProfileSettingsPageNew   # back on her profile, which shows the new name
expect_page HomePage ProfilePageNew
expect "=Ann Leeway" --role label --in ProfilePageNew
shot 04-saved-back-on-profile
press tool_cutout --in ProfilePageNew         # the header's Cutout: the photo chooser
expect_page HomePage ProfilePageNew ChoosePicNew
shot 05-cutout-chooser
press tooltip_select_photo_source --in ChoosePicNew   # the source list
expect button_choose_from_gallery --role "list item" --in ChoosePicNew
shot 06-chooser-sources
press button_choose_from_gallery --role "list item" --in ChoosePicNew
choose_files "$photos/coffee.png"
expect_page CutOutPage                       # the editor's cut-out page on the photo
expect cutout_tutorial_outline_to_cut --role label --in CutOutPage
shot 07-editor-cutout
