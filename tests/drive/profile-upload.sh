# drive: -k -s 1280x800
# Upload to the profile, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-upload.sh
# Signs in as ann, picks a picture through the profile menu's Upload Photo,
# shows it in the publishing popup and shares it: the remix question, Skip,
# the export popup that follows the post, Done and the profile again. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh). Qt puts no popup menu in the accessibility
# tree, so Upload Photo, the menu's first entry, is chosen by the keys.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
press gen_more --in ProfilePageNew   # the more-actions menu
shot 01-own-menu
key Down
key Return                           # Upload Photo
expect_page HomePage ProfilePageNew ChoosePicNew
choose_from_gallery "$photos/coffee.png"
expect_page HomePage ProfilePageNew ForcedShareToQuorbelPopup
shot 02-publish-popup
press gen_share --role "push button" --in ForcedShareToQuorbelPopup   # no hashtag, so the remix question
expect_page HomePage ProfilePageNew ForcedShareToQuorbelPopup ConfirmActionPopup
expect rwk_dialog_lets_remix_it --role label --in ConfirmActionPopup
shot 03-remix-question
press gen_skip --in ConfirmActionPopup
expect_page HomePage ProfilePageNew ExportControl
shot 04-export-after-post
press gen_done --in ExportControl
expect_page HomePage ProfilePageNew
shot 05-profile-after-post
