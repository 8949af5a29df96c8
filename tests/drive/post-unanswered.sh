# drive: -s 1280x800 -k -f fake+--log-requests,--fail-once,/photos/add.json=stored -- @photos/coffee.png
# A post from the editor whose answer never comes, for tests/drive/drive.sh
# (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS tests/drive/post-unanswered.sh
# The fake stores the first post and never answers it. The publish popup
# shows its ring while the post is on its way; after the time-out the program
# asks the service, finds the post on the profile, says so and closes the
# popup: the fake holds one copy. The fake then comes back dropping the next
# post before storing it: the popup says the post is not on the profile (the
# export popup opens over it, as after a failed post, and Escape leaves it),
# and Share posts it, once more only.
# shellcheck shell=bash disable=SC2154
posts() { grep -c 'POST /photos/add.json' "$work/fake.log"; }
expect_page Editor
press gen_export --in Editor
expect_page Editor ExportControl
press gen_share_to_quorbel --in ExportControl
expect_page Editor ForcedShareToQuorbelPopup
press @text --in ForcedShareToQuorbelPopup   # the description
type "Harbour at dusk"
press gen_reworkable --role "check box" --in ForcedShareToQuorbelPopup --at 0.1,0.5
press gen_share --role "push button" --in ForcedShareToQuorbelPopup
expect_page LoginPage
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
press btn_signin --in LoginPage              # the upload follows, and stalls
expect_page Editor ForcedShareToQuorbelPopup
pause 4
shot 01-posting-ring                         # the ring and its word over the popup
expect upload_posted_after_check --role label --in MessagePopup --timeout 90
shot 02-found-after-check
press gen_close --in MessagePopup            # long words stay until closed
expect_page Editor                           # the popup closed with the post
[[ $(posts) == 1 ]] || { echo "posts sent: $(posts), not 1" >&2; false; }
echo "posts after the unanswered one: $(posts)"

fake_stop
fake_start --log-requests --fail-once /photos/add.json=drop
press gen_export --in Editor
expect_page Editor ForcedShareToQuorbelPopup
press @text --in ForcedShareToQuorbelPopup
type "Second harbour"
press gen_reworkable --role "check box" --in ForcedShareToQuorbelPopup --at 0.1,0.5
press gen_share --role "push button" --in ForcedShareToQuorbelPopup
expect upload_not_posted_after_check --role label --in MessagePopup --timeout 90
shot 03-not-on-the-profile
press gen_close --in MessagePopup
expect_page Editor ForcedShareToQuorbelPopup ExportControl   # a post that did not go offers the export, as a failed one
key Escape
expect_page Editor ForcedShareToQuorbelPopup
press gen_share --role "push button" --in ForcedShareToQuorbelPopup   # sent again: not on the service
expect share_screen_posted_quorbel --role label --in MessagePopup --timeout 60
shot 04-posted-on-the-second-press
[[ $(posts) == 3 ]] || { echo "posts sent: $(posts), not 3" >&2; false; }
echo "posts in all: $(posts)"
