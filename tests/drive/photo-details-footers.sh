# drive: -k -s 1280x800 -f fake+--log-requests
# The footers of the photo details' Reposts and Likes tabs, for
# tests/drive/drive.sh at a 1280x800 screen against the community fake (run
# from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/photo-details-footers.sh
# Signed in as ann, the network feed's second photo's details: the Reposts
# tab's Repost reposts it (its footer turns to Un-Repost and the service gets
# the repost) and Un-Repost takes it back; the Likes tab's Like likes it and
# Unlike takes that back. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
open_feed_details
# footer TAB ON OFF PATH SHOT...: on the details' tab TAB, the footer ON turns
# to OFF and the service gets PATH, and OFF turns it back; a shot at the tab,
# after ON and after OFF.
footer() {
  press "$1" --prefix --role "radio button" --in PhotoDetailsPopup
  expect "$1" --prefix --role "radio button" --in PhotoDetailsPopup --checked
  expect "$2" --role "push button" --in PhotoDetailsPopup
  shot "$5"
  press "$2" --role "push button" --in PhotoDetailsPopup
  expect "$3" --role "push button" --in PhotoDetailsPopup
  expect_page PhotoBrowserPopup PhotoDetailsPopup
  asked POST "$4"
  shot "$6"
  press "$3" --role "push button" --in PhotoDetailsPopup
  expect "$2" --role "push button" --in PhotoDetailsPopup
  expect_page PhotoBrowserPopup PhotoDetailsPopup
  shot "$7"
}
footer gen_reposts gen_repost gen_unrepost /photos/reposts/add/ 01-reposts 02-reposted 03-unreposted
footer gen_likes gen_like gen_unlike /photos/likes/add/ 04-likes 05-liked 06-unliked
