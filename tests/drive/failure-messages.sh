# drive: -s 1280x800 -f fake+--fail-once,/photos/add.json=401,--log-requests -- @photos/coffee.png
# What the user reads when the community fails, for tests/drive/drive.sh at
# a 1280x800 screen against the community fake with a publish refused once
# for the session's key (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS \
#       tests/drive/failure-messages.sh -- tests/photos/coffee.png
# The editor's Share, the publish popup with a caption, the sign-in gate: a
# wrong password reads the service's wrong-password text; the right one
# signs in and, after the remix question, the upload follows, which the
# fake refuses with 401: the session-ended message, the sign-in again, and
# the popup still holds the caption (with the hashtag Allow wrote, so no
# question again); its Share then publishes once, as the fake's log of
# requests shows. Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
publish=(Editor ForcedShareToQuorbelPopup)
# sign_in PASSWORD: the gate's fields filled in again and its Sign In.
sign_in() {
  press profile_txt_login --role text --in LoginPage
  key ctrl+a
  type "ann"
  press onboarding_pass --role "password text" --in LoginPage
  key ctrl+a
  type "$1"
  press btn_signin --in LoginPage
}
# allow: the remix question (with the note that a desktop without a keyring
# keeps no sign-in after a first one) and its Allow.
allow() {
  expect_screen ConfirmActionPopup
  expect rwk_dialog_lets_remix_it --role label --in ConfirmActionPopup
  press invite_friends_btn_allow --in ConfirmActionPopup
}
expect_page Editor
shot 01-editor
press gen_export --in Editor              # Share, under the window's back strip
expect_page Editor ExportControl
shot 02-export
press gen_share_to_quorbel --in ExportControl
expect_page "${publish[@]}"
press @text --in ForcedShareToQuorbelPopup   # the description
type "Morning coffee #sea"
shot 02b-publish-popup
press gen_share --role "push button" --in ForcedShareToQuorbelPopup
expect_page LoginPage
shot 03-sign-in-gate
sign_in "wrong pass"
expect error_wrong_credentials --role label --in LoginPage   # the service's wrong-password text
expect_page LoginPage
shot 04-wrong-password
sign_in "s3cret pass"                      # the remix question follows
expect_page "${publish[@]}" ConfirmActionPopup MessagePopup
expect signin_not_remembered --role label --in MessagePopup
press gen_close --in MessagePopup          # long words stay until dismissed
expect_page "${publish[@]}" ConfirmActionPopup
shot 05a-remix-question
allow                                      # the upload goes and is refused
expect_page LoginPage MessagePopup
expect error_session_ended --role label --in MessagePopup
shot 05-session-ended
expect_page LoginPage      # the message goes, the sign-in again
shot 06-sign-in-again
sign_in "s3cret pass"
expect_screen ForcedShareToQuorbelPopup
shot 07-caption-kept
expect_page "${publish[@]}"
press gen_share --role "push button" --in ForcedShareToQuorbelPopup   # Share again
expect_page Editor                         # the popup closes with the post
shot 08-published
# One refused upload and one that went: the photo published once.
[[ $(grep -c "POST /photos/add.json" "$work/fake.log") == 2 ]]
