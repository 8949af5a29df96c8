# drive: -s 1280x800 -f offline
# The photo browser over a grid of the local service's photos, for
# tests/drive/drive.sh (run from the project folder) with the browser's
# drive program in place of the program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_photo_browser_drive $bin/app/quorbel
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-browser.sh
# A press on photo 3 opens the browser on it; arrows page (the grid's list
# loads its second page as the browser nears its end), a drag up opens the
# related section, Escape closes the section and then the browser; Family
# opens the page of the photo's origins and remixes over the browser. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh); photo N shows 10 + N likes, so
# the like counter tells the photo shown.
# shellcheck shell=bash disable=SC2154
browser=(HomePage PopupControl PhotoBrowserPopup)
expect_page HomePage PopupControl
expect %0 --in PopupControl
shot 01-grid
press %0 --nth 3 --in PopupControl       # photo 3 of the first row
expect_page "${browser[@]}"
expect "=Like 13" --in PhotoBrowserPopup
shot 02-browser-on-3
key Right
expect "=Like 14" --in PhotoBrowserPopup
key Right
expect "=Like 15" --in PhotoBrowserPopup
expect_page "${browser[@]}"
shot 03-browser-on-5-next-page
key Left
expect "=Like 14" --in PhotoBrowserPopup
key Left
expect "=Like 13" --in PhotoBrowserPopup
drag_on ^PhotoBrowserPopup 0.5,0.75 0.5,0.25   # a drag upwards pulls in the related section
expect_gone remixes_related --in PhotoBrowserPopup
expect similar_images --role label --in PhotoBrowserPopup
shot 04-related
key Escape
expect remixes_related --in PhotoBrowserPopup
expect_page "${browser[@]}"
shot 05-section-closed
press "=Family" --in PhotoBrowserPopup   # the page of the photo's origins and remixes
expect_page "${browser[@]}" ImageGraphPage
shot 05b-image-graph
key Escape                               # back closes the page's frame
expect_page "${browser[@]}"
press ^PhotoBrowserPopup   # a tap hides the detail panels (they slide out of the window, still in the tree)
expect_page "${browser[@]}"
sleep 1                                  # their slide, which the tree does not tell
shot 06-panels-hidden
wheel_on ^PhotoBrowserPopup up 1         # the wheel up pages back to photo 2
expect "=Like 12" --in PhotoBrowserPopup
shot 07-wheel
key Escape
expect_page HomePage PopupControl
shot 08-closed
