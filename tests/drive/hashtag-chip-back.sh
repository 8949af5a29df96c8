# drive: -k
# Signed in as ann, a hashtag chip of the feed opens its page and the window's
# back arrow leaves it; the drive then stops the program, which must still
# save its session (the hashtag page stays in the forward stack). For
# tests/drive/drive.sh at the default 1600x1000 screen against the
# community fake; the log must not say "the session state was not saved".
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$project/tests/drive/sign-in-ann.sh"
shot 01-signed-in
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
expect "=#sunset" --in MyNetworkPage      # the feed's first hashtag chip
shot 02-my-network
press "=#sunset" --in MyNetworkPage
expect_page HashtagPage
expect "=#sunset" --role label --in HashtagPage
shot 03-hashtag
press gen_go_back
expect_page HomePage MyNetworkPage
shot 04-hashtag-left
program_end
((program_status == 0)) || { echo "the program ended with $program_status"; exit 1; }
if grep "the session state was not saved" "$work/stderr.log"; then exit 1; fi
