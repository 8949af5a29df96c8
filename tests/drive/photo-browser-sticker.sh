# drive: -s 1280x800 -f offline
# The photo browser's like picture and a sticker's save button with its hint,
# for tests/drive/drive.sh with the browser's drive program in place of
# the program (see tests/drive/photo-browser.sh for the set-up):
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-browser-sticker.sh
# Photo 3 shows the empty heart, filled once liked
# (the details' like and repost footers show their pictures too); two Rights reach the sticker (photo 5), whose
# Save sticker button wears "Click to save sticker" above it; the button
# saves the sticker and the hint goes for good: a new browser on the sticker
# shows none. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh); photo N shows
# 10 + N likes, so the like counter tells the photo shown.
# shellcheck shell=bash disable=SC2154
browser=(HomePage PopupControl PhotoBrowserPopup)
# sticker: the browser from photo 3 of the first row, two Rights on.
sticker() {
  press %0 --nth 3 --in PopupControl
  expect_page "${browser[@]}"
  expect "=Like 13" --in PhotoBrowserPopup
  key Right
  expect "=Like 14" --in PhotoBrowserPopup
  key Right
  expect gen_save_sticker --in PhotoBrowserPopup
}
expect_page HomePage PopupControl
press %0 --nth 3 --in PopupControl       # photo 3 of the first row
expect_page "${browser[@]}"
expect "=Like" --in PhotoBrowserPopup
shot 01-browser-like-picture
press "=Like" --in PhotoBrowserPopup     # the heart likes the photo
expect "=Unlike" --in PhotoBrowserPopup
expect "=Like 14" --in PhotoBrowserPopup
shot 01b-liked
press "=Like 14" --in PhotoBrowserPopup  # the like count opens the details: like and repost footers
expect_page "${browser[@]}" PhotoDetailsPopup
shot 01c-details-footers
key Escape
expect_page "${browser[@]}"
key Right
key Right
expect gen_save_sticker --in PhotoBrowserPopup
expect gen_save_sticker --role label --in PhotoBrowserPopup   # the hint
shot 02-sticker-with-hint
press gen_save_sticker --in PhotoBrowserPopup
expect profile_saved --in PhotoBrowserPopup
expect_gone gen_save_sticker --role label --in PhotoBrowserPopup
shot 03-saved
key Escape
expect_page HomePage PopupControl
sticker
sleep 1                                  # as long as the hint took to show the first time
expect_gone gen_save_sticker --role label --in PhotoBrowserPopup
expect_page "${browser[@]}"
shot 04-sticker-again
