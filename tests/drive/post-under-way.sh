# The road to a post left on its way, for the drive scenarios that source it
# (not run on its own):
#   post_under_way CAPTION [kill]
#                           from the editor: Share, the publish popup, the
#                           caption, Share, the sign-in, Skip on the remix
#                           question; the upload then waits for its answer
#                           (the fake holds it back), and the program is ended
#                           as the system ends it (SIGTERM), or with kill as a
#                           crash ends it (SIGKILL), and started again on the
#                           same home
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"

post_under_way() {
  expect_page Editor
  press gen_export --in Editor
  expect_page Editor ExportControl
  press gen_share_to_quorbel --in ExportControl
  expect_page Editor ForcedShareToQuorbelPopup
  press @text --in ForcedShareToQuorbelPopup   # the description
  type "$1"
  press gen_share --role "push button" --in ForcedShareToQuorbelPopup
  expect_page LoginPage
  press profile_txt_login --role text --in LoginPage
  type "ann"
  press onboarding_pass --role "password text" --in LoginPage
  type "s3cret pass"
  press btn_signin --in LoginPage
  expect_page Editor ForcedShareToQuorbelPopup ConfirmActionPopup   # no hashtag: the remix question
  press gen_skip --in ConfirmActionPopup      # the upload follows, and waits
  expect_page Editor ForcedShareToQuorbelPopup
  shot 01-uploading
  if [[ ${2:-} == kill ]]; then
    kill_and_restart
  else
    terminate_and_restart
  fi
}
