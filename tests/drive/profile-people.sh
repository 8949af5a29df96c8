# drive: -k -s 1280x800
# Another user's profile and the photo picker, for tests/drive/drive.sh at
# a 1280x800 screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-people.sh
# Signs in as ann, opens bob from her followers: his stickers strip and his
# picture; then one of his photos, its comments, and the photo picker of the
# comment box, whose pick goes into the comments. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh). Qt puts no popup
# menu in the accessibility tree, so Photo, the attach menu's first entry, is
# chosen by the keys.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
press social_followers --suffix --in ProfilePageNew   # her followers
expect_page FollowersFollowingPage
press %0 --in FollowersFollowingPage                  # bob, the first row
expect_page ProfilePageNew
expect "=Bob Marsh" --role label --in ProfilePageNew
expect gen_sticker --nth 1 --in ProfilePageNew        # his stickers strip
shot 01-other-profile-stickers
press profile_photo --in ProfilePageNew               # his picture
expect_page ProfilePageNew UserPhotoWithDetailsPopup
expect "=Bob Marsh" --role label --in UserPhotoWithDetailsPopup
expect_gone gen_edit --in UserPhotoWithDetailsPopup   # not hers: nothing to edit
shot 02-other-avatar-popup
press gen_close --in UserPhotoWithDetailsPopup
expect_page ProfilePageNew
press %0 --in ProfilePageNew                          # his first photo
expect_page PhotoBrowserPopup
shot 03-browser
press gen_comments --prefix --in PhotoBrowserPopup    # its comments count
expect_page PhotoBrowserPopup PhotoDetailsPopup
expect gen_comments --prefix --role "radio button" --in PhotoDetailsPopup --checked
shot 04-details
press gen_add_photo --in PhotoDetailsPopup            # attach: Photo, Sticker
shot 05-attach-menu
key Down
key Return                                            # Photo (the menu opens upwards)
expect_page UserPhotoPage
expect gen_photos --role "radio button" --in UserPhotoPage --checked   # her own photos first
shot 06-photo-picker-own
press gen_reworkable --role "radio button" --in UserPhotoPage --at 0.2,0.5
expect gen_reworkable --role "radio button" --in UserPhotoPage --checked
shot 07-photo-picker-reworkable
press %0 --in UserPhotoPage                           # the first photo
expect_page PhotoBrowserPopup PhotoDetailsPopup
expect %0 --in PhotoDetailsPopup                      # her comment of that photo, the list's first
shot 08-picked-as-comment
