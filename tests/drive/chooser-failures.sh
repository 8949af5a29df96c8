# drive: -s 1280x800 -f offline -- chooser
# The photo chooser's cloud sources when their listing fails once, with the
# cloud-pages drive program in place of the program (see cloud-pages.sh for
# the link) at 1280x800:
#   CLOUD_FAIL="/1/metadata/dropbox=500 /v5.0/me/skydrive/files=garbage /v1/users/drive-user/media/recent/=403" \
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/chooser-failures.sh -- chooser
# Each source shows the error bar with why it failed; its Retry brings the
# listing (the stand-in answers the second request).
# shellcheck shell=bash disable=SC2154
source_list() { click 443 66; pause 1; }
# The error bar's Retry, under the grid; the bar centres its text and button,
# so the button stands further left after a shorter text.
retry() { click "$1" 733; pause 3; }
pause 4
alive
source_list
click 464 227            # Dropbox
pause 3
shot 01-dropbox-failed
retry 769
alive
shot 02-dropbox-retried
source_list
click 468 304            # One Drive
pause 3
shot 03-onedrive-failed
retry 768
shot 04-onedrive-retried
source_list
click 468 266            # Instagram
pause 3
shot 05-instagram-failed
retry 708
shot 06-instagram-retried
click 830 66             # the close button
pause 1
alive
shot 07-closed
