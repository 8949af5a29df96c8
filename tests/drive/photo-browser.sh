# drive: -s 1280x800 -f offline
# The photo browser over a grid of the local service's photos, for
# tests/drive/drive.sh (run from the project folder) with the browser's
# drive program in place of the program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_photo_browser_drive $bin/app/quorbel
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-browser.sh
# A click on photo 3 opens the browser on it; arrows page (the grid's list
# loads its second page as the browser nears its end), a drag up opens the
# related section, Escape closes the section and then the browser; Family
# opens the page of the photo's origins and remixes over the browser.
# shellcheck shell=bash disable=SC2154
pause 4
alive
shot 01-grid
click 684 80             # photo 3 of the first row
pause 3
alive
shot 02-browser-on-3
key Right
pause 1
key Right
pause 3
shot 03-browser-on-5-next-page
key Left
pause 1
key Left
pause 2
drag 640 600 640 200     # a drag upwards pulls in the related section
pause 3
shot 04-related
key Escape
pause 1
shot 05-section-closed
click 1144 763           # Family: the page of the photo's origins and remixes
pause 3
alive
shot 05b-image-graph
key Escape               # back closes the page's frame
pause 2
click 640 400            # a tap hides the detail panels
pause 2
shot 06-panels-hidden
wheel up 1              # the wheel up pages back to photo 2
pause 1
shot 07-wheel
key Escape
pause 2
alive
shot 08-closed
