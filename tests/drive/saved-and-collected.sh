# drive: -k -f fake+--log-requests
# What the community fake keeps of the program's changes, for
# tests/drive/drive.sh against the fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/saved-and-collected.sh
# Signed in as ann: a sticker of the feed's sticker row opens in the browser
# as a sticker; "Save sticker" turns to "Saved", and the profile's Saved tab
# then holds a third collection, the saved stickers, with that sticker. Then
# the feed's second photo's details: its Collections tab reads 0, the photo
# goes into "Trips" and the tab reads 1; Trips on the profile holds it first,
# and its details, opened from there, read 1 as the fake serves them. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh); the sticker row's stickers are
# buttons named for their photos.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
# saved_tab COUNT: the profile asked again, its Saved tab with COUNT collections.
saved_tab() {
  press gen_profile --role "radio button" --in HomePage
  expect_page HomePage ProfilePageNew
  press gen_profile --role "radio button" --in HomePage   # again: the profile asks the service again
  expect_page HomePage ProfilePageNew
  expect "=$1 Saved" --role "radio button" --in ProfilePageNew
  press "=$1 Saved" --role "radio button" --in ProfilePageNew
  expect "=$1 Saved" --role "radio button" --in ProfilePageNew --checked
}
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
press "=sticker photo 13" --in MyNetworkPage    # the sticker row's second sticker
expect_page PhotoBrowserPopup
expect "=sticker photo 13" --in PhotoBrowserPopup
expect gen_save_sticker --role "push button" --in PhotoBrowserPopup
expect browser_apply_sticker --in PhotoBrowserPopup   # a sticker is applied, not remixed
expect_gone challenges_remix --in PhotoBrowserPopup
shot 01-feed-sticker
press gen_save_sticker --role "push button" --in PhotoBrowserPopup
expect profile_saved --role "push button" --in PhotoBrowserPopup
asked POST /users/stickers/saved/add.json
shot 02-sticker-saved
key Escape
expect_page HomePage MyNetworkPage
saved_tab 3
expect %0 --nth 2 --in ProfilePageNew
shot 03-profile-saved
press %0 --nth 2 --in ProfilePageNew            # the third: the saved stickers
expect_page UserStasheryPage
expect "=Saved stickers(1)" --role label --in UserStasheryPage
expect %0 --in UserStasheryPage
shot 04-saved-stickers
key Escape
expect_page HomePage ProfilePageNew

open_feed_details
press gen_collections --prefix --role "radio button" --in PhotoDetailsPopup
expect "=Collections 0" --role "radio button" --in PhotoDetailsPopup --checked
shot 05-collections-0
press image_add_to_collection --in PhotoDetailsPopup   # its footer: add to a collection
expect_page PhotoBrowserPopup PhotoDetailsPopup ToStasheryControl
press "=Trips" --prefix --role "list item" --in ToStasheryControl
expect_page PhotoBrowserPopup PhotoDetailsPopup
asked POST /streams/photos/add/s-trips.json
expect "=Collections 1" --role "radio button" --in PhotoDetailsPopup
shot 06-collections-1
key Escape
expect_page PhotoBrowserPopup
key Escape
expect_page HomePage MyNetworkPage
saved_tab 3
press %0 --in ProfilePageNew                    # the first: Trips, one photo more
expect_page UserStasheryPage
expect "=Trips(8)" --role label --in UserStasheryPage
press %0 --in UserStasheryPage                  # the photo put in, first
expect_page PhotoBrowserPopup
expect "=Comments 1" --in PhotoBrowserPopup     # the same photo: its one comment
press gen_comments --prefix --in PhotoBrowserPopup
expect_page PhotoBrowserPopup PhotoDetailsPopup
press gen_collections --prefix --role "radio button" --in PhotoDetailsPopup
expect "=Collections 1" --role "radio button" --in PhotoDetailsPopup --checked
shot 07-served-count
