# drive: -f offline -s 1280x800 -- --share @photos/rocket.jpg
# The program started to share a picture ("quorbel --share PICTURE", as the
# desktop's "Open with" starts it), for tests/drive/drive.sh (run from the
# project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/share-window-start.sh
# The share window opens alone: the main window is not launched for a share.
# Its Close ends the program, which saved no session for it. Started again
# with no arguments: the home page; the editor with a photo and B&W applied,
# not saved, then ended as the system ends it (SIGTERM). Started again to
# share: the share window alone once more; a plain start handed over meanwhile
# (a second start) launches the main window, which comes back on the editor
# of the run before, in front of the share window (raised again by the
# drive, as the desktop's window list raises it). Close leaves the editor; ended
# and started again, the editor once more and no share page. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
share=ShareTargetActivationPage
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
expect_page "$share"                              # the share window only
expect btn_signin --in "$share"
shot 01-share-alone
press gen_close --in "$share"
program_left                                      # the last window closed: the run ends
echo "program exit $program_status"
[[ $program_status == 0 ]]
program_start
expect_page HomePage ActionableExplorePage
open_editor "$photo"
apply_look "=B&W"
shot 02-editor-edited
program_end
program_start --share "$photos/rocket.jpg"
expect_page "$share"
shot 03-share-alone-again
second
expect_page "$share" Editor                       # the share window's page, then the main window's
shot 04-main-window-over-share
# The main window came to the front as asked; the share window is raised
# again, as a click on it in the desktop's window list raises it.
# (The window the drive found at this start is the share window, the only one then.)
xdotool windowraise "$win"
shot 05-share-raised
press gen_close --in "$share"
expect_page Editor
shot 06-editor-after-close
program_end
program_start
expect_page Editor
shot 07-restarted
