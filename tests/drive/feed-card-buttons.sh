# drive: -k -f fake+--log-requests
# A feed card's painted buttons as a screen reader and the keyboard reach
# them, for tests/drive/drive.sh (run from the project folder) against the
# community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-card-buttons.sh
# Signed in as the fake's "ann": the first card's Follow, found in the
# accessibility tree among its card's buttons, is pressed by its action (no
# pointer) and the fake is asked to follow; the first card's Like the same,
# which then reads Unlike. Then the keys alone: Tab until a card of the feed
# holds the focus (tests/drive/walk/focus.py says where each key left it),
# Right to the second card, the Menu key opens the menu of its buttons (Qt
# puts no popup menu in the tree: the shot shows it), and its fourth entry,
# the comments, chosen by the keys, opens the photo's details on their
# Comments tab; back on the card, two quick Enters open its photo in the
# browser and like nothing.
# shellcheck shell=bash disable=SC2154
open_feed_signed_in
expect social_follow --role "push button" --in MyNetworkPage
shot 01-feed-follow-buttons
act social_follow --role "push button" --nth 0 --in MyNetworkPage
asked POST /following/add/
expect social_following --role "push button" --in MyNetworkPage
shot 02-followed-by-action
wheel_on @list --in MyNetworkPage down 2     # the cards' feet into view
act gen_like --role "push button" --nth 0 --in MyNetworkPage
asked POST /photos/likes/add/
expect gen_unlike --role "push button" --in MyNetworkPage
shot 03-liked-by-action

tab_to_item HomePage/MyNetworkPage 30 "the feed's cards"
key Right
focused "Right"
key Menu
sleep 0.5                                    # the menu's first paint, which the tree cannot tell
shot 04-card-key-menu
key Down
key Down
key Down
key Down
key Return
expect_page HomePage MyNetworkPage PhotoDetailsPopup
expect "=Comments 1" --role "radio button" --in PhotoDetailsPopup --checked
shot 05-comments-from-key-menu
# Back on the card, Enter twice in quick succession opens its photo at once
# and likes nothing: a key is one press, never half of a double tap.
key Escape
expect_page HomePage MyNetworkPage
likes=$(grep -c "POST /photos/likes/add/" "$work/fake.log" || true)
focused "after the details"
key Return Return
expect_page PhotoBrowserPopup
shot 06-browser-by-enter
sleep 1                                      # past the double-click interval
[[ $(grep -c "POST /photos/likes/add/" "$work/fake.log" || true) == "$likes" ]] ||
  { echo "Enter liked the card's photo" >&2; exit 1; }
