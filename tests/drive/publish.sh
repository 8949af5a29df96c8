# drive: -s 1280x800 -k -- @photos/coffee.png
# Publishing an edited picture to the community, for tests/drive/drive.sh
# at a 1280x800 screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/publish.sh \
#       -- tests/photos/coffee.png
# Signed out, the editor's Share opens the export popup; its community button
# the publish popup: a description, the Reworkable box writes its hashtag,
# Share, the sign-in gate, the sign-in, the post. Signed in, the editor's
# Share opens the publish popup itself; a post without the hashtag asks
# about remixing, and the export popup follows the post.
# -k keeps the sign-in in the drive's own secret service. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
shot 01-editor
press gen_export --in Editor
expect_page Editor ExportControl
shot 02-export
press gen_share_to_quorbel --in ExportControl
expect_page Editor ForcedShareToQuorbelPopup
shot 03-publish-popup
press @text --in ForcedShareToQuorbelPopup   # the description
type "Morning coffee"
press gen_reworkable --role "check box" --in ForcedShareToQuorbelPopup --at 0.1,0.5   # writes its hashtag
expect gen_reworkable --role "check box" --in ForcedShareToQuorbelPopup --checked
shot 04-described
press gen_share --role "push button" --in ForcedShareToQuorbelPopup
expect_page LoginPage
shot 05-sign-in-gate
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
press btn_signin --in LoginPage   # the upload follows
expect_page Editor                # the popup closes with the post
shot 06-published
press gen_export --in Editor      # Share, signed in now
expect_page Editor ForcedShareToQuorbelPopup
shot 07-signed-in-publish
press @text --in ForcedShareToQuorbelPopup   # the description
type "Second cup"
press gen_share --role "push button" --in ForcedShareToQuorbelPopup   # no hashtag, so the remix question
expect_page Editor ForcedShareToQuorbelPopup ConfirmActionPopup
expect rwk_dialog_lets_remix_it --role label --in ConfirmActionPopup
shot 08-remix-question
press invite_friends_btn_allow --in ConfirmActionPopup
expect_page Editor ExportControl
shot 09-export-after-post
