# drive: -s 1280x800 -f fake+--log-requests
# Deleting one's own comment from the photo details, for tests/drive/drive.sh
# at a 1280x800 screen against the community fake (run from the project
# folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/comment-delete.sh
# Signed in as ann, the network feed's second photo's details: she sends two
# comments; a tap on one of hers offers Delete, which asks, removes it from
# the list and sends the removal. Then the fake starts again, without her
# other comment: its Delete meets the service's refusal, and the program says
# that the comment is no longer there.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
click 152 775            # My Network
pause 5
click 624 450            # the second photo card
pause 3
click 997 763            # its comment count
pause 3
alive
shot 01-comments
click 630 753            # the comment box
type "first of mine"
click 842 753            # Send
pause 2
click 630 753
type "second of mine"
click 842 753
pause 2
shot 02-sent
click 520 260            # her second comment's text: its menu
pause 1
shot 03-own-comment-menu
click 566 322            # Delete
pause 1
shot 04-asked
click 735 439            # OK
pause 2
shot 05-removed
# The service loses her other comment: a fake started again holds none.
fake_stop
fake_start --log-requests
pause 1
click 520 204            # her first comment's text: its menu
pause 1
click 566 266            # Delete
pause 1
click 735 439            # OK
pause 2
shot 06-not-there
pause 3
shot 07-after-message
