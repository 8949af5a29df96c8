# drive: -s 1280x800 -f offline -- dropbox
# Save on a cloud folder page when the upload fails once, with the
# cloud-pages drive program in place of the program at 1280x800 (run from the
# project folder):
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/import/quorbel_cloud_pages_drive $bin/app/quorbel
#   CLOUD_FAIL="/content/1/files/dropbox=500" \
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/cloud-save-failure.sh -- dropbox
# (or CLOUD_FAIL=/content/1/files/dropbox=garbage; for "-- onedrive" the
# upload goes to /v5.0/me/skydrive/files/NAME.png). The first Save says why
# and the page stays with its name; the second one is stored and closes it.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
[[ -n ${CLOUD_FAIL:-} ]] || { echo "cloud-save-failure.sh: CLOUD_FAIL names the failing upload" >&2; exit 1; }
page=DropBoxImportPage
[[ $CLOUD_FAIL == /v5.0/* ]] && page=SkyDrivePage
expect_page HomePage "$page"
expect gen_save --in "$page"
shot 01-opened
press gen_save --in "$page"
expect_page HomePage "$page" MessagePopup
expect @label --in MessagePopup          # why the upload failed
shot 02-save-failed
expect_page HomePage "$page"             # the message closes by itself, the page stays
press gen_save --in "$page"              # Save again
expect_page HomePage                     # stored, the page closes
shot 03-saved
