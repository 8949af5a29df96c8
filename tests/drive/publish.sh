# Publishing an edited picture to the community, for ../shared/tools/drive.sh
# at a 1280x800 screen, against the community fake (run from the project folder):
#   eval "$(scripts/fake-service.sh)"
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -s 1280x800 -o SHOTS tests/drive/publish.sh \
#       -- /work/shared/testdata/photos/coffee.png
#   kill "$FAKE_SERVICE_PID"
# The editor's Share, the export popup's community button, the publish popup
# with a description and the only-me switch, Share, the sign-in gate, the
# sign-in, and the popup gone after the upload (it stays open on a failure).
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-editor
click 1230 20            # Share
pause 4
shot 02-export
click 544 560            # Share to Quorbel
pause 4
shot 03-publish-popup
click 640 380            # the description
type "Morning coffee"
click 413 524            # the Reworkable switch writes its hashtag
pause 1
shot 04-described
click 640 738            # Share
pause 4
shot 05-sign-in-gate
click 640 252            # the gate's user name box
type "ann"
click 640 294            # the password box
type "s3cret pass"
click 640 336            # Sign In: the upload follows
pause 6
alive
shot 06-published
