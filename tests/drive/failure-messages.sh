# drive: -s 1280x800 -f fake+--fail-once,/photos/add.json=401 -- @photos/coffee.png
# What the user reads when the community fails, for tests/drive/drive.sh at
# a 1280x800 screen against the community fake with a publish refused once
# for the session's key (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS \
#       tests/drive/failure-messages.sh -- tests/photos/coffee.png
# The editor's Share, the publish popup with a caption, the sign-in gate: a
# wrong password reads the service's wrong-password text; the right one
# signs in and, after the remix question, the upload follows, which the
# fake refuses with 401: the
# session-ended message, the sign-in again, and the popup still holds the
# caption; its Share then publishes once.
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-editor
click 1230 57            # Share, under the window's back strip
pause 4
shot 02-export
click 544 533            # Share to Quorbel
pause 4
click 640 560            # the description
type "Morning coffee #sea"
pause 1
shot 02b-publish-popup
click 640 768            # Share
pause 4
shot 03-sign-in-gate
click 640 272            # the gate's user name box
type "ann"
click 640 314            # the password box
type "wrong pass"
click 640 356            # Sign In
pause 3
shot 04-wrong-password
click 640 314            # the password box
key ctrl+a
type "s3cret pass"
click 640 356            # Sign In: the remix question follows
pause 4
shot 05a-remix-question
click 735 436            # Allow: the upload goes and is refused
pause 1
shot 05-session-ended
pause 4
shot 06-sign-in-again
click 640 272
key ctrl+a
type "ann"
click 640 314
key ctrl+a
type "s3cret pass"
click 640 356            # Sign In
pause 4
shot 07-caption-kept
click 640 768            # Share again
pause 3
shot 08a-remix-question
click 735 436            # Allow
pause 6
alive
shot 08-published
