# drive: -k -s 1280x800 -f fake+--log-requests
# Signing in with an outside account from the home page's Profile tab, for
# tests/drive/drive.sh at a 1280x800 screen against the community fake (run
# from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/outside-sign-in.sh
# Facebook's sign-in page is the fake's stand-in (QUORBEL_OUTSIDE_BASE),
# which grants at once; its token brings the stand-in user's record, whose
# account the fake links to ann's, so the program is signed in as @ann and
# the profile shows. The fake's log holds each step of the road. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
shot 01-sign-in
press gen_facebook --in LoginPage
expect_page HomePage ProfilePageNew
expect "=@ann" --role label --in ProfilePageNew
expect_gone "=A network error occurred" --role label
asked GET /outside/oauth/Facebook/AuthorizationEndPoint
asked POST /outside/oauth/Facebook/TokenEndPoint
asked GET /outside/graph/me
asked POST /users/signin.json
shot 02-signed-in
press gen_profile --role "radio button" --in HomePage   # the Profile tab again: still signed in
expect_page HomePage ProfilePageNew
expect "=@ann" --role label --in ProfilePageNew
