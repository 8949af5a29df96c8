# drive: -s 1280x800 -- @photos/coffee.png
# Publishing an edited picture to the community, for tests/drive/drive.sh
# at a 1280x800 screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/publish.sh \
#       -- tests/photos/coffee.png
# Signed out, the editor's Share opens the export popup; its community button
# the publish popup: a description, the Reworkable box writes its hashtag,
# Share, the sign-in gate, the sign-in, the post. Signed in, the editor's
# Share opens the publish popup itself; a post without the hashtag asks
# about remixing, and the export popup follows the post.
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-editor
click 1230 57            # Share
pause 4
shot 02-export
click 544 533            # Share to Quorbel
pause 4
shot 03-publish-popup
click 640 560            # the description
type "Morning coffee"
click 408 730            # the Reworkable box writes its hashtag
pause 1
shot 04-described
click 640 769            # Share
pause 4
shot 05-sign-in-gate
click 640 272            # the gate's user name box
type "ann"
click 640 314            # the password box
type "s3cret pass"
click 640 356            # Sign In: the upload follows
pause 6
alive
shot 06-published
pause 4
click 1230 57            # Share, signed in now
pause 4
shot 07-signed-in-publish
click 640 560
type "Second cup"
click 640 769            # Share: no hashtag, so the remix question
pause 3
shot 08-remix-question
click 735 436            # Allow
pause 6
alive
shot 09-export-after-post
