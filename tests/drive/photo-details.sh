# drive: -s 1280x800 -f offline
# The photo details over the browser, for tests/drive/drive.sh with the
# browser's drive program in place of the program (set up as in
# photo-browser.sh):
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-details.sh
# Photo 3's comment count opens its details on the comments tab (10 of its 14
# comments, oldest first, and "Load more comments"); a tap on a comment opens
# its menu; typing "@an" offers the followings whose names start with "an";
# the likes tab lists the likers with their follow buttons; the collections
# tab's footer opens the add-to-collection control with the writable
# collections only. Each control is found in the accessibility tree and each
# step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
details=(HomePage PopupControl PhotoBrowserPopup PhotoDetailsPopup)
expect_page HomePage PopupControl
press %0 --nth 3 --in PopupControl       # photo 3 of the first row
expect "=Like 13" --in PhotoBrowserPopup
press "=Comments 14" --in PhotoBrowserPopup   # its comment count
expect_page "${details[@]}"
expect "=Comments 14" --role "radio button" --in PhotoDetailsPopup --checked
expect %0 --nth 9 --in PhotoDetailsPopup
expect_gone %0 --nth 10 --in PhotoDetailsPopup
shot 01-details-comments
press comments_load_more --in PhotoDetailsPopup
expect_gone comments_load_more --in PhotoDetailsPopup
expect_page "${details[@]}"
shot 02-all-comments
press %0 --nth 3 --in PhotoDetailsPopup    # a comment: its menu
sleep 0.5                                  # the menu's first paint, which the tree cannot tell
shot 03-comment-menu
key Escape               # closes the menu only
expect_page "${details[@]}"
press say_something --role text --in PhotoDetailsPopup
type "nice @an"
expect "=@ann" --role "list item" --in PhotoDetailsPopup
expect "=@anna" --role "list item" --in PhotoDetailsPopup
shot 04-mentions
press "=Likes 13" --role "radio button" --in PhotoDetailsPopup   # the likes tab
expect "=Likes 13" --role "radio button" --in PhotoDetailsPopup --checked
expect %0 --in PhotoDetailsPopup
shot 05-likes
press "=Collections 2" --role "radio button" --in PhotoDetailsPopup   # the collections tab
expect image_add_to_collection --in PhotoDetailsPopup
shot 06-collections
press image_add_to_collection --in PhotoDetailsPopup  # its footer: add to a collection
expect_page "${details[@]}" ToStasheryControl
expect %0 --nth 1 --in ToStasheryControl       # the two writable collections
expect_gone %0 --nth 2 --in ToStasheryControl
shot 07-add-to-collection
press profile_create_collection_title --in ToStasheryControl
expect_page "${details[@]}" ToStasheryControl AddEditStasheryPopup
press stashery_name_txt --role text --in AddEditStasheryPopup
type "Trips 2"
shot 08-create-collection
key Escape
expect_page "${details[@]}" ToStasheryControl
key Escape
expect_page "${details[@]}"
key Escape
expect_page HomePage PopupControl PhotoBrowserPopup
shot 09-back-to-browser
