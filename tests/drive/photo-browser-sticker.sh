# drive: -s 1280x800 -f offline
# The photo browser's like picture and a sticker's save button with its hint,
# for tests/drive/drive.sh with the browser's drive program in place of
# the program (see tests/drive/photo-browser.sh for the set-up):
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-browser-sticker.sh
# Photo 3 shows the empty heart, filled once liked
# (the details' like and repost footers show their pictures too); two Rights reach the sticker (photo 5), whose
# Save sticker button wears "Click to save sticker" above it; the button
# saves the sticker and the hint goes for good: a new browser on the sticker
# shows none.
# shellcheck shell=bash disable=SC2154
pause 4
alive
click 684 80             # photo 3 of the first row
pause 3
shot 01-browser-like-picture
click 924 763            # the heart likes the photo
pause 2
shot 01b-liked
click 962 763            # the like count opens the details: like and repost footers
pause 3
shot 01c-details-footers
key Escape
pause 2
key Right
pause 1
key Right
pause 3
shot 02-sticker-with-hint
click 52 708             # Save sticker
pause 2
shot 03-saved
key Escape
pause 2
click 684 80
pause 3
key Right
pause 1
key Right
pause 3
shot 04-sticker-again
alive
