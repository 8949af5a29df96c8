# drive: -k -s 1280x800 -f fake+--log-requests
# The accessibility trees a screen reader meets on four screens, for
# tests/drive/drive.sh (run from the project folder) against the community
# fake, in the language given (-L ar, -L de, ...):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -L de -o SHOTS tests/drive/screen-trees.sh
# Signed in as the fake's "ann": My Network with its feed cards (each card's
# item and its buttons, at the top and with the cards' feet scrolled into
# view), the photo browser opened on the first card's photo, the Contests tab
# with its card stacks and a vote page, and Draw on a background (its canvas
# sizes and backgrounds). Each screen's tree is printed between "== tree NAME"
# and "== end NAME" (role, name, box), with a shot NAME beside it; each step
# checks the page it reaches (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154

# tree NAME SCREEN: prints the showing tree inside SCREEN and shoots the screen.
tree() {
  echo "== tree $1"
  screen_dump "$2"
  echo "== end $1"
  shot "$1"
}

expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=net photo 0" --role "list item" --in MyNetworkPage
expect social_follow --role "push button" --in MyNetworkPage
tree feed-card MyNetworkPage
wheel_on @list --in MyNetworkPage down 2     # the cards' feet into view
expect gen_like --role "push button" --in MyNetworkPage
tree feed-card-feet MyNetworkPage
wheel_on @list --in MyNetworkPage up 4
expect social_follow --role "push button" --in MyNetworkPage

press "=net photo 0" --role "list item" --in MyNetworkPage --at 0.5,0.45   # its photo
expect_page PhotoBrowserPopup
expect gen_family --in PhotoBrowserPopup
tree photo-browser PhotoBrowserPopup
key Escape
expect_page HomePage MyNetworkPage

press social_contests --role "radio button" --in HomePage
expect_page HomePage ContestsPage
expect "=Golden hour 1" --role label --in ContestsPage
expect "@list item" --in ContestsPage
tree contests ContestsPage
press "=Golden hour 1" --role label --in ContestsPage
expect_page ContestVotePage
expect "@list item" --in ContestVotePage
tree contest-vote ContestVotePage
key Escape
expect_page HomePage ContestsPage

press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
press gen_create --in HomePage
expect_page HomePage ActionableExplorePage HomeChooserPanel
press gen_draw --in HomeChooserPanel
expect_page DrawOpenPopup
press gen_draw_on_background --role "list item" --in DrawOpenPopup
expect_page DrawOnImagePage
tree draw-background DrawOnImagePage
