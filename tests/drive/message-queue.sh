# drive: -s 1280x800
# Messages one at a time, and the clicks made while one shows, in the real
# program at 1280x800 against the community fake (so the network counts as
# up) on a desktop without a secret service, where each cloud source of the
# photo chooser answers with a notice (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/message-queue.sh
# Home's plus, Edit, the chooser's source list, Dropbox: its notice shows.
# While it shows, the source list is clicked: the click opens the list (it
# used to be taken by the notice, which only closed) and ends the notice;
# then Facebook, whose notice shows alone and goes by itself.
# shellcheck shell=bash disable=SC2154
pause 6
alive
click 639 775            # the plus button
pause 3
click 537 712            # Edit
pause 5
alive
click 443 85             # the source list
pause 2
click 467 246            # Dropbox
pause 1
shot 01-first-notice
click 443 85             # the source list, while the notice shows
pause 1
shot 02-list-open-under-notice
click 467 208            # Facebook
pause 1
shot 03-second-notice
pause 3
shot 04-second-still
pause 5
alive
shot 05-none
