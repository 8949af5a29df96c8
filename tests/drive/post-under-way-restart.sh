# drive: -s 1280x800 -k -L en -f fake+--fail,/photos/add.json=stall -- @photos/coffee.png
# A post whose upload was on its way when the system ended the program, for
# tests/drive/drive.sh (run from the project folder) against a community
# fake that never answers the upload: the editor's Share, the publish popup,
# the caption "Sunrise", Share, the sign-in gate, the sign-in, Skip on the
# remix question, the upload under way; the program ended as the system ends
# it (SIGTERM) and started again on the same home: a message says the post
# "Sunrise" may not have been sent, and the start after that says it no more.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press gen_export --in Editor
expect_page Editor ExportControl
press gen_share_to_quorbel --in ExportControl
expect_page Editor ForcedShareToQuorbelPopup
press @text --in ForcedShareToQuorbelPopup   # the description
type "Sunrise"
press gen_share --role "push button" --in ForcedShareToQuorbelPopup
expect_page LoginPage
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
press btn_signin --in LoginPage
expect_page Editor ForcedShareToQuorbelPopup ConfirmActionPopup   # no hashtag: the remix question
press gen_skip --in ConfirmActionPopup      # the upload follows, and stalls
expect_page Editor ForcedShareToQuorbelPopup
shot 01-uploading
terminate_and_restart
expect_screen MessagePopup
# The text with its caption filled in, as the English table has it.
told="=Quorbel closed while your post “Sunrise” was being uploaded, so it may not have been sent. Look at your profile before you post it again."
expect "$told" --role label --in MessagePopup
shot 02-may-not-have-been-sent
expect_gone "$told" --timeout 30
terminate_and_restart
expect_page Editor
expect_gone "$told"                          # told once
shot 03-next-start
