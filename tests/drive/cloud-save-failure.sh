# drive: -s 1280x800 -f offline -- dropbox
# Save on a cloud folder page when the upload fails once, with the
# cloud-pages drive program in place of the program (see cloud-pages.sh for
# the link) at 1280x800:
#   CLOUD_FAIL="/content/1/files/dropbox=500" \
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/cloud-save-failure.sh -- dropbox
# (or CLOUD_FAIL=/content/1/files/dropbox=garbage; for "-- onedrive" the
# upload goes to /v5.0/me/skydrive/files/NAME.png). The first Save says why
# and the page stays with its name; the second one is stored and closes it.
# shellcheck shell=bash disable=SC2154
pause 4
alive
shot 01-opened
click 1230 778           # Save
pause 2
alive
shot 02-save-failed
pause 5                  # the message closes by itself
click 1230 778           # Save again
pause 2
alive
shot 03-saved
