# drive: -k -s 1280x800
# A collection made in the photo details shows on the profile, for
# tests/drive/drive.sh at a 1280x800 screen, against the community fake
# (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-collections.sh
# Signs in as ann from the Profile tab, opens her first post in the browser,
# its details' collections tab, makes a collection there and puts the photo
# into it, then looks at her saved tab, whose first collection is the new
# one holding the photo. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
press %0 --in ProfilePageNew                 # her first post
expect_page PhotoBrowserPopup
shot 01-browser
press gen_comments --prefix --in PhotoBrowserPopup   # its comment count: the details
expect_page PhotoBrowserPopup PhotoDetailsPopup
shot 02-details
press gen_collections --prefix --role "radio button" --in PhotoDetailsPopup
expect gen_collections --prefix --role "radio button" --in PhotoDetailsPopup --checked
shot 03-collections-tab
press image_add_to_collection --in PhotoDetailsPopup   # its footer: add to a collection
expect_page PhotoBrowserPopup PhotoDetailsPopup ToStasheryControl
shot 04-add-to-collection
press profile_create_collection_title --in ToStasheryControl
expect_page PhotoBrowserPopup PhotoDetailsPopup ToStasheryControl AddEditStasheryPopup
press profile_txt_name --role text --in AddEditStasheryPopup
type "Harbours"
shot 05-create-collection
press gen_done --in AddEditStasheryPopup
expect_page PhotoBrowserPopup PhotoDetailsPopup ToStasheryControl
expect "=Harbours" --prefix --role "list item" --in ToStasheryControl   # "Harbours  (0)", the first
shot 06-created
press "=Harbours" --prefix --role "list item" --in ToStasheryControl    # the photo goes into it
expect_page PhotoBrowserPopup PhotoDetailsPopup
shot 07-photo-added
key Escape                                   # the details
expect_page PhotoBrowserPopup
key Escape                                   # the browser
expect_page HomePage ProfilePageNew
shot 08-back
press gen_profile --role "radio button" --in HomePage   # the Profile tab again: the profile asks the service again
expect_page HomePage ProfilePageNew
press profile_saved --suffix --role "radio button" --in ProfilePageNew
expect profile_saved --suffix --role "radio button" --in ProfilePageNew --checked
expect %0 --in ProfilePageNew
shot 09-saved
press %0 --in ProfilePageNew                 # the first collection: the new one, with the photo
expect_page UserStasheryPage
expect "=Harbours(1)" --role label --in UserStasheryPage
shot 10-new-collection
