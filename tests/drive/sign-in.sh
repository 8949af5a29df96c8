# drive: -k -s 1280x800
# Signing in from the home page's Profile tab, for tests/drive/drive.sh at
# a 1280x800 screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-in.sh
# A wrong password first (the service's message, the form kept), then the
# right one (the profile shows). Each control is found in the accessibility
# tree and each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
shot 01-sign-in
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "wrong"
press btn_signin --in LoginPage
expect "=Wrong user name or password." --role label --in LoginPage   # the fake's own words
expect_page HomePage LoginPage
shot 02-wrong-password
press onboarding_pass --role "password text" --in LoginPage
key ctrl+a
type "s3cret pass"
key Return
expect_page HomePage ProfilePageNew
expect "=@ann" --role label --in ProfilePageNew
shot 03-signed-in
