# The photo browser's related section in the real program at the drive's
# default screen, against the community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/photo-related.sh
# Explore's first row of trending photos: a press opens the browser, a press
# on the photo moved up and released pulls in the similar photos, remixes
# and sources (the bar's Related goes while they show); Escape closes the
# section, then the browser. Each control is found in the accessibility tree
# and each step checks the pages it leads to (tests/drive/walk/steps.sh); the
# trending photos are drawn by the list's delegate and stand partly out of
# view, so the photo is pressed at a fraction of the list's box.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press @list --in ActionableExplorePage --at 0.293,0.93   # the second trending photo
expect_page PhotoBrowserPopup
expect remixes_related --in PhotoBrowserPopup
shot 01-browser
drag_on gen_photo --role filler 0.5,0.67 0.5,0.15   # press on the photo (the browser, named "Photo"), move up, release
expect_gone remixes_related --in PhotoBrowserPopup
expect similar_images --role label --in PhotoBrowserPopup
expect_page PhotoBrowserPopup
shot 02-related-open
key Escape
expect remixes_related --in PhotoBrowserPopup
expect_page PhotoBrowserPopup
shot 03-related-closed
key Escape
expect_page HomePage ActionableExplorePage
shot 04-browser-closed
