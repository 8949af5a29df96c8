# drive: -k
# The share panel of a community photo, for tests/drive/drive.sh (run from
# the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/share-photo.sh
# Signed in as the fake's "ann": Share in the ⋯ menu of cy's feed card opens
# the panel with the link and Facebook only (cy's photo is not Reworkable);
# Send puts the link on the clipboard. Ann's own photo, opened from her
# profile in the photo browser, offers everything: the wallpaper says the
# desktop under test cannot, and Save opens the dialog with the panel's own
# suggested name and saves, a new picture in the program's pictures folder.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the cards are drawn by a
# delegate, so cy's ⋯ is pressed at a fraction of its card's box, and Qt
# puts no popup menu in the accessibility tree, so Share, each menu's first
# entry, is chosen by the keys.
# shellcheck shell=bash disable=SC2154
feed=(HomePage MyNetworkPage)
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page "${feed[@]}"
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page "${feed[@]}"
# Signed in, the stickers row pushes the cards' foot below the window: the
# feed is scrolled by two wheel steps first, and cy's card is the second
# wholly in view.
wheel_on "@list" down 2 --in MyNetworkPage
press %0 --nth 1 --in MyNetworkPage --at 0.943,0.955   # cy's ⋯, at its foot's right end
shot 01-card-menu
key Down
key Return                                             # Share
expect_page "${feed[@]}" ShareFromPBPopup
expect "=Facebook" --in ShareFromPBPopup
expect_gone gen_save --in ShareFromPBPopup             # not Reworkable: the link and Facebook only
shot 02-share-panel
press gen_send --in ShareFromPBPopup
expect_page "${feed[@]}" ShareFromPBPopup MessagePopup
expect share_link_on_clipboard --role label --in MessagePopup
shot 03-link-on-clipboard
press gen_close --in MessagePopup                      # long words stay until dismissed
expect_page "${feed[@]}" ShareFromPBPopup
key Escape                                             # the panel closes
expect_page "${feed[@]}"
press gen_profile --role "radio button" --in HomePage
expect_page HomePage ProfilePageNew
press %0 --in ProfilePageNew                           # ann's first photo
expect_page PhotoBrowserPopup
press gen_more --in PhotoBrowserPopup                  # more actions
key Down
key Return                                             # Share
expect_page PhotoBrowserPopup ShareFromPBPopup
expect gen_save --in ShareFromPBPopup
shot 04-own-photo-share
press "=Wallpaper" --in ShareFromPBPopup
expect_page PhotoBrowserPopup ShareFromPBPopup MessagePopup
expect wallpaper_unsupported --role label --in MessagePopup
shot 05-wallpaper-unsupported
press gen_close --in MessagePopup
expect_page PhotoBrowserPopup ShareFromPBPopup
touch "$work/before-save"
press gen_save --in ShareFromPBPopup
expect_page PhotoBrowserPopup ShareFromPBPopup saveAsControl
shot 06-save-dialog
key Return                                             # the suggested name as it stands
expect_page PhotoBrowserPopup ShareFromPBPopup MessagePopup
expect profile_saved --role label --in MessagePopup
shot 07-saved
saved=$(find "$work/qhome/pictures" -newer "$work/before-save" -type f -name "*.jpeg" 2>/dev/null || true)
[[ -n $saved ]] || { echo "Save said so but wrote no picture"; exit 1; }
echo "saved: ${saved##*/}"
