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
# collections only.
# shellcheck shell=bash disable=SC2154
pause 4
alive
click 684 80             # photo 3 of the first row
pause 3
click 997 763            # its comment count
pause 3
alive
shot 01-details-comments
click 640 91             # Load more comments
pause 2
shot 02-all-comments
click 600 305            # a comment: its menu
pause 1
shot 03-comment-menu
key Escape               # closes the menu only
pause 1
click 640 737            # the comment box
type "nice @an"
pause 1
shot 04-mentions
click 440 62             # the likes tab
pause 3
shot 05-likes
click 794 62             # the collections tab
pause 3
shot 06-collections
click 640 737            # its footer: add to a collection
pause 3
shot 07-add-to-collection
click 640 82             # Create Collection
pause 2
type "Trips 2"
pause 1
shot 08-create-collection
key Escape
pause 1
key Escape
pause 1
key Escape
pause 2
alive
shot 09-back-to-browser
