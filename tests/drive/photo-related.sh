# The photo browser's related section in the real program at 1280x800,
# against the community fake (run from the project folder, with the drive
# tool and the fake started as for tests/drive/contest-pages.sh).
# Explore's first row of trending photos: a click opens the browser, a press
# on the photo moved 400 px up and released pulls in the similar photos,
# remixes and sources; Escape closes the section, then the browser.
# shellcheck shell=bash disable=SC2154
pause 6
alive
click 375 700            # a trending photo
pause 4
alive
shot 01-browser
drag 640 550 640 150     # press on the photo, move up, release
pause 3
alive
shot 02-related-open
key Escape
pause 1
shot 03-related-closed
key Escape
pause 2
alive
shot 04-browser-closed
