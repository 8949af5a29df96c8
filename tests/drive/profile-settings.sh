# drive: -k -s 1280x800
# The account settings page, for tests/drive/drive.sh at a 1280x800
# screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-settings.sh
# Signs in as ann from the Profile tab, opens her menu and Edit Profile, then
# the password popup and the picture's menu. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh). Qt puts no popup menu in the accessibility
# tree, so Edit Profile, the menu's third entry, is chosen by the keys.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
press gen_more --in ProfilePageNew   # the more-actions menu: Upload Photo, Copy profile URL, Edit Profile, ...
shot 01-own-menu
key Down
key Down
key Down
key Return                           # Edit Profile
expect_page ProfileSettingsPageNew
expect profile_setting_edit_profile --role label --in ProfileSettingsPageNew
shot 02-settings
press gen_password --role "password text" --in ProfileSettingsPageNew
expect_page ProfileSettingsPageNew ProfileSettingsItemControl
expect profile_title_edit_password --role label --in ProfileSettingsItemControl
shot 03-password-popup
key Escape
expect_page ProfileSettingsPageNew
press profile_photo --in ProfileSettingsPageNew   # the picture's menu: Choose Image, Remove
shot 04-avatar-menu
