# drive: -k -s 1280x800 -f fake+--log-requests,--fail-once,/users/signin.json=stall -- --share @photos/rocket.jpg
# A sign-in on the share page whose answer never comes, for tests/drive/drive.sh
# (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/share-sign-in-cancel.sh
# Sign in: the fake keeps the request and never answers, and the loading
# overlay shows with its Cancel. Cancel ends the wait at once without a word
# and gives the form back; signing in again reaches the share form.
# shellcheck shell=bash disable=SC2154
share=ShareTargetActivationPage
expect_page "$share"
press profile_txt_login --role text --in "$share"
type ann
press gen_password --role "password text" --in "$share"
type "s3cret pass"
press btn_signin --in "$share"
expect loading --role label --in "$share"
shot 01-signing-in
press gen_cancel --in "$share"
expect_gone loading --role label --in "$share" --timeout 2
expect_gone error_message_network --role label --in "$share"
expect btn_signin --in "$share"
shot 02-cancelled
press btn_signin --in "$share"
expect post --in "$share"
shot 03-signed-in
