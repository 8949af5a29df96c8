# Signs in as the community fake's "ann" from the feed's invitation, for the
# scenarios that source it (run from the project folder, the My Network tab
# shown signed out). The caller waits for what the sign-in brings; the steps
# find the invitation and the fields in the accessibility tree
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage MyNetworkPage
press btn_signin --in MyNetworkPage
expect_screen LoginPage
press profile_txt_login --role text --in LoginPage
type ann
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
press btn_signin --in LoginPage
expect_gone btn_signin --in LoginPage
