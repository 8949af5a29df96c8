# drive: -s 1280x800 -f fake+--log-requests,--fail-once,/photos/add.json=stored -- --share @photos/rocket.jpg
# The share window's post whose answer never comes, for tests/drive/drive.sh
# (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/share-window-unanswered.sh
# Signed in, Post sends the picture; the fake stores it and never answers.
# After the time-out the window asks the service, finds the post, says so
# and ends the share: the fake holds one copy.
# shellcheck shell=bash disable=SC2154
share=ShareTargetActivationPage
posts() { grep -c 'POST /photos/add.json' "$work/fake.log"; }
expect_page "$share"
press profile_txt_login --role text --in "$share"
type ann
press gen_password --role "password text" --in "$share"
type "s3cret pass"
press btn_signin --in "$share"
expect post --in "$share"
press say_something --role text --in "$share"
type "Launch day"
press post --in "$share"
pause 4
shot 01-posting
expect upload_posted_after_check --role label --in "$share" --timeout 90
shot 02-found-after-check
[[ $(posts) == 1 ]] || { echo "posts sent: $(posts), not 1" >&2; false; }
echo "posts: $(posts)"
program_left
