# drive: -W -k -s 1280x800 -f fake+--fail,/photos/comments/show/=500
# Closing a photo's details while its list shows the service's failure, for
# tests/drive/drive.sh at a 1280x800 screen against the community fake, whose
# comments fail with 500 (run from the project folder):
#   tests/drive/drive.sh -o SHOTS [-L ar] tests/drive/photo-details-close.sh
# Signed in as ann, the network feed's second photo's browser: its comment
# count opens the details, which say the comments could not be loaded and
# offer Retry; each way of closing them (a click outside, the close button,
# Escape, Alt+Left) slides and fades them out back to the browser. The drive
# fails on any Qt warning (-W): the failure bar has an opacity effect of its
# own inside the popup's fade.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
# failing SHOT: the details from the browser's comment count, on their
# failure with its Retry (a shot of it).
failing() {
  press gen_comments --prefix --in PhotoBrowserPopup
  expect_page PhotoBrowserPopup PhotoDetailsPopup
  expect gen_retry --role "push button" --in PhotoDetailsPopup
  shot "$1"
}
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
press "@list item" --nth 2 --in MyNetworkPage --at 0.5,0.3
expect_page PhotoBrowserPopup
failing 01-failure
read -r _ y _ < <(box_of gen_retry --role "push button" --in PhotoDetailsPopup)
xdotool mousemove 20 $((y + 5)) click 1           # outside the details, on the browser
expect_page PhotoBrowserPopup
shot 02-closed-outside
failing 03-failure
press gen_close --in PhotoDetailsPopup
expect_page PhotoBrowserPopup
failing 04-failure
key Escape
expect_page PhotoBrowserPopup
failing 05-failure
key alt+Left
expect_page PhotoBrowserPopup
shot 06-closed
