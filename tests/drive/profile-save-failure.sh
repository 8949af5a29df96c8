# drive: -s 1280x800 -k -f fake+--fail,/users/update.json=500
# A profile change the service fails, for tests/drive/drive.sh at a
# 1280x800 screen, against the community fake that answers every profile
# update with 500 (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-save-failure.sh
# Signs in as ann, opens Edit Profile, changes her name and presses Done:
# the message says the service failed (not the network), and the page keeps
# what was typed.
# -k keeps the sign-in in the drive's own secret service. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh). Qt puts no popup menu in the accessibility
# tree, so Edit Profile, the menu's third entry, is chosen by the keys.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
press gen_more --in ProfilePageNew   # the more-actions menu
shot profile-failure-00-menu
key Down
key Down
key Down
key Return                           # Edit Profile
expect_page ProfileSettingsPageNew
expect profile_setting_edit_profile --role label --in ProfileSettingsPageNew
shot profile-failure-01-settings
press profile_txt_name --role text --in ProfileSettingsPageNew
key ctrl+a
type "Ann Typed"
press gen_done --in ProfileSettingsPageNew
expect_page ProfileSettingsPageNew MessagePopup
expect error_service_failed --role label --in MessagePopup
shot profile-failure-02-message
expect_page ProfileSettingsPageNew   # the message gone, the page with what was typed
shot profile-failure-03-kept
