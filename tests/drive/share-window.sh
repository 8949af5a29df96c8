# drive: -k -s 1280x800 -f fake+--log-requests
# A picture shared to the running program, for tests/drive/drive.sh (run from
# the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/share-window.sh
# The editor with a photo and B&W applied, not saved; then "quorbel --share
# PICTURE" handed to the running copy (a second start): the share page opens
# in a window of its own over the main window, which still shows the editor
# with its edit; Escape in the share window goes back nowhere. The share
# window's Close ends the share and leaves the editor as it was. A second share: signed in as the fake's "ann" on the
# share page, a description, Post: "Posted to Quorbel", and the window closes
# by itself; the editor stays. Ended as the system ends it (SIGTERM) and
# started with no arguments, the program shows the editor again and no
# share page. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
share=ShareTargetActivationPage
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
apply_look "=B&W"                                 # an edit, not saved
shot 01-editor-edited
second --share "$photos/rocket.jpg"
expect_page Editor "$share"                       # the main window's page, then the share window's
expect btn_signin --in "$share"                   # signed out: the sign-in section
expect gen_undo --in Editor
shot 02-share-window-over-editor
press profile_txt_login --role text --in "$share"
key Escape                                        # no back request: both windows stay as they are
expect_page Editor "$share"
expect gen_undo --in Editor
press gen_close --in "$share"
expect_page Editor
expect gen_undo --in Editor
shot 03-editor-after-close
second --share "$photos/rocket.jpg"
expect_page Editor "$share"
press profile_txt_login --role text --in "$share"
type ann
press gen_password --role "password text" --in "$share"
type "s3cret pass"
press btn_signin --in "$share"
expect post --in "$share"                         # signed in: the share section
press say_something --role text --in "$share"
type "Evening"
shot 04-share-signed-in
press post --in "$share"
expect share_screen_posted_quorbel --role label --in "$share"
shot 05-posted
expect_page Editor                                # the window closes by itself
expect gen_undo --in Editor
shot 06-editor-after-post
grep -q 'POST /photos/add.json' "$work/fake.log" || { echo "the fake saw no post"; exit 1; }
program_end
program_start
expect_page Editor                                # as it was, and no share page
expect gen_undo --in Editor
shot 07-restarted
