# drive: -s 1280x800 -k -L en -f fake+--fail,/photos/add.json=stall -- @photos/coffee.png
# A post whose upload was on its way when the system ended the program, for
# tests/drive/drive.sh (run from the project folder) against a community
# fake that never answers the upload and never stores it: at the next start
# the program asks the service, which has no such post, and says "Sunrise"
# was not posted, in a message that stays until the user acts on it; its Post
# again opens the share window with the picture and the caption, and the
# start after that says nothing more.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/post-under-way.sh
source "$(dirname "${BASH_SOURCE[0]}")/post-under-way.sh"
post_under_way "Sunrise"
# The text with its caption filled in, as the English table has it.
told="=Your post “Sunrise” did not reach Quorbel before it closed, so it was not posted."
expect "$told" --role label --in MessagePopup
shot 02-not-posted
pause 4                                      # longer than a short message shows
expect "$told" --role label --in MessagePopup
press post_left_post_again --in MessagePopup
expect_page Editor ShareTargetActivationPage   # the share window, over the main window
expect_gone "$told"
shot 03-post-again
terminate_and_restart
expect_page Editor
expect_gone "$told"                          # told once
shot 04-next-start
