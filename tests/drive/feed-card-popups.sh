# drive: -k
# The feed cards' popups, for tests/drive/drive.sh (run from the project
# folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-card-popups.sh
# Signed in as the fake's "ann": the ⋯ menu of cy's card (share, repost, add
# to a collection, report and copy link offered), the comment counter's
# details on the comments tab, the report popup, and then the profile's
# Create Collection popup, a collection named and created. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh). The cards draw their foot themselves, so cy's
# ⋯ and comment counter are pressed at fractions of its card (the second
# card wholly in view once the wheel moved the stickers row away); Qt puts
# no popup menu in the tree, so Report, its fourth entry, is chosen by the keys.
# shellcheck shell=bash disable=SC2154
card=(%0 --nth 1 --in MyNetworkPage)
menu=0.943,0.955
counter=0.835,0.955
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=net photo 0" --role "list item" --in MyNetworkPage   # the first card, under the stickers row
wheel_on @list --in MyNetworkPage down 2
expect "${card[@]}"
press "${card[@]}" --at "$menu"       # cy's ⋯
sleep 0.5                                  # the menu's first paint, which the tree cannot tell
shot 01-card-menu
key Escape
expect_page HomePage MyNetworkPage
press "${card[@]}" --at "$counter"    # cy's comment counter
expect_page HomePage MyNetworkPage PhotoDetailsPopup
expect "=Comments 1" --role "radio button" --in PhotoDetailsPopup --checked
shot 02-details-comments
key Escape
expect_page HomePage MyNetworkPage
press "${card[@]}" --at "$menu"       # cy's ⋯
key Down
key Down
key Down
key Down
key Return
expect_page HomePage MyNetworkPage ReportImagePopup
expect profile_settings_report --role label --in ReportImagePopup
shot 03-report
key Escape
expect_page HomePage MyNetworkPage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage ProfilePageNew
press "=2 Saved" --role "radio button" --in ProfilePageNew
expect profile_create_collection_title --in ProfilePageNew
expect %0 --in ProfilePageNew
shot 04-profile-saved
expect_gone %0 --nth 2 --in ProfilePageNew     # the two collections
press profile_create_collection_title --in ProfilePageNew
expect_page HomePage ProfilePageNew AddEditStasheryPopup
shot 05-create-collection
press stashery_name_txt --role text --in AddEditStasheryPopup
type Harbours
press gen_done --in AddEditStasheryPopup
expect_page HomePage ProfilePageNew
expect "=3 Saved" --role "radio button" --in ProfilePageNew
expect %0 --nth 2 --in ProfilePageNew          # a third collection, the new one at the top
shot 06-collection-created
