# drive: -k -s 1280x800 -f fake+--log-requests
# Deleting one's own comment from the photo details, for tests/drive/drive.sh
# at a 1280x800 screen against the community fake (run from the project
# folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/comment-delete.sh
# Signed in as ann, the network feed's second photo's details: she sends two
# comments; a tap on one of hers offers Delete, which asks, removes it from
# the list and sends the removal. Then the fake starts again, without her
# other comment: its Delete meets the service's refusal, and the program says
# that the comment is no longer there. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the comment's menu is a window of its own,
# so Delete, its third entry, is taken by the keys.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
# send TEXT: a comment typed and sent, then in the list.
send() {
  press say_something --role text --in PhotoDetailsPopup
  type "$1"
  press gen_send --in PhotoDetailsPopup
  expect "=$1" --role "list item" --in PhotoDetailsPopup
}
# delete TEXT [SHOT]: the comment's menu, its Delete, the question (its shot)
# and its OK.
delete() {
  press "=$1" --role "list item" --in PhotoDetailsPopup --at 0.3,0.6   # its text: its menu
  key Down
  key Down
  key Down
  key Return                                                         # Delete
  expect_page PhotoBrowserPopup PhotoDetailsPopup ConfirmActionPopup
  expect sure_want_to_delete --role label --in ConfirmActionPopup
  [[ -z ${2:-} ]] || shot "$2"
  press gen_ok --in ConfirmActionPopup
}
open_feed_details
shot 01-comments
send "first of mine"
send "second of mine"
shot 02-sent
press "=second of mine" --role "list item" --in PhotoDetailsPopup --at 0.3,0.6
shot 03-own-comment-menu
key Escape
delete "second of mine" 04-asked
expect_page PhotoBrowserPopup PhotoDetailsPopup
expect_gone "=second of mine" --role "list item" --in PhotoDetailsPopup
expect "=first of mine" --role "list item" --in PhotoDetailsPopup
shot 05-removed
asked POST /photos/comments/remove/   # the removal was sent
fake_stop
fake_start --log-requests
delete "first of mine"
expect_page PhotoBrowserPopup PhotoDetailsPopup MessagePopup
expect comment_removed_already --role label --in MessagePopup
expect_gone "=first of mine" --role "list item" --in PhotoDetailsPopup
shot 06-not-there
expect_page PhotoBrowserPopup PhotoDetailsPopup   # the message goes by itself
shot 07-after-message
