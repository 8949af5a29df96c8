# drive: -k -s 1280x800 -f fake+--log-requests
# The footers of the photo details' Reposts and Likes tabs, for
# tests/drive/drive.sh at a 1280x800 screen against the community fake (run
# from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/photo-details-footers.sh
# Signed in as ann, the network feed's second photo's details: the Reposts
# tab's Repost reposts it (its footer turns to Un-Repost and the service gets
# the repost) and Un-Repost takes it back; the Likes tab's Like likes it and
# Unlike takes that back. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
details=(HomePage MyNetworkPage PhotoBrowserPopup PhotoDetailsPopup)
# sent PATH: the fake got a POST to PATH (its log, as it is written).
sent() {
  for _ in $(seq 100); do grep -q "POST $1" "$work/fake.log" && break; sleep 0.2; done
  grep "POST $1" "$work/fake.log"
}
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
press "@list item" --nth 2 --in MyNetworkPage --at 0.5,0.3   # the second photo card
expect_page HomePage MyNetworkPage PhotoBrowserPopup
press "=Comments 1" --in PhotoBrowserPopup                   # its comment count
expect_page "${details[@]}"
press gen_reposts --prefix --role "radio button" --in PhotoDetailsPopup   # the reposts tab
expect gen_reposts --prefix --role "radio button" --in PhotoDetailsPopup --checked
expect gen_repost --role "push button" --in PhotoDetailsPopup
shot 01-reposts
press gen_repost --role "push button" --in PhotoDetailsPopup
expect gen_unrepost --role "push button" --in PhotoDetailsPopup
expect_page "${details[@]}"
sent /photos/reposts/add/
shot 02-reposted
press gen_unrepost --role "push button" --in PhotoDetailsPopup
expect gen_repost --role "push button" --in PhotoDetailsPopup
expect_page "${details[@]}"
press gen_likes --prefix --role "radio button" --in PhotoDetailsPopup   # the likes tab
expect gen_likes --prefix --role "radio button" --in PhotoDetailsPopup --checked
shot 03-likes
press gen_like --role "push button" --in PhotoDetailsPopup
expect gen_unlike --role "push button" --in PhotoDetailsPopup
expect_page "${details[@]}"
sent /photos/likes/add/
shot 04-liked
press gen_unlike --role "push button" --in PhotoDetailsPopup
expect gen_like --role "push button" --in PhotoDetailsPopup
expect_page "${details[@]}"
shot 05-unliked
