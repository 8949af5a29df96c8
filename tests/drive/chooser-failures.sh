# drive: -s 1280x800 -f offline -- chooser
# The photo chooser's cloud sources when their listing fails once, with the
# cloud-pages drive program in place of the program (see cloud-save-failure.sh
# for the link) at 1280x800:
#   CLOUD_FAIL="/1/metadata/dropbox=500 /v5.0/me/skydrive/files=garbage /v1/users/drive-user/media/recent/=403" \
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/chooser-failures.sh -- chooser
# Each source shows the error bar with why it failed; its Retry brings the
# listing (the stand-in answers the second request). Each control is found
# in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
[[ -n ${CLOUD_FAIL:-} ]] || { echo "chooser-failures.sh: CLOUD_FAIL names the failing listings" >&2; exit 1; }
chooser=(HomePage ChoosePicNew)
# failed NAME WHY SHOT: the source NAME from the header's list, its error bar
# with WHY (a text-table key) and Retry.
failed() {
  press tooltip_select_photo_source --in ChoosePicNew
  press "=$1" --role "list item" --in ChoosePicNew
  expect "=$1" --role label --in ChoosePicNew   # the header names the source
  expect "$2" --role label --in ChoosePicNew
  expect gen_retry --in ChoosePicNew
  expect_page "${chooser[@]}"
  shot "$3"
}
# retried FIRST SHOT: Retry, then the listing with FIRST and no error bar.
retried() {
  press gen_retry --in ChoosePicNew
  expect "=$1" --role "list item" --in ChoosePicNew
  expect_gone gen_retry --in ChoosePicNew
  expect_page "${chooser[@]}"
  shot "$2"
}
expect_page "${chooser[@]}"
failed Dropbox error_service_failed 01-dropbox-failed
retried Holidays 02-dropbox-retried
failed "One Drive" error_answer_unreadable 03-onedrive-failed
retried "Camera roll" 04-onedrive-retried
failed Instagram error_service_refused 05-instagram-failed
press gen_retry --in ChoosePicNew
expect %0 --in ChoosePicNew            # the posts, unnamed tiles
expect_gone gen_retry --in ChoosePicNew
shot 06-instagram-retried
press gen_close --in ChoosePicNew
expect_page HomePage
shot 07-closed
