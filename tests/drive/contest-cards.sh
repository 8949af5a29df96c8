# drive: -s 1280x800
# The contests' card stacks by the keyboard and as a screen reader meets
# them, for tests/drive/drive.sh at a 1280x800 screen, against the community
# fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS tests/drive/contest-cards.sh
# On the Contests tab a voting contest's stack is a list in the page whose
# top card is named by its photo and shows, the cards behind it do not; the
# same on a vote page. On the Contests tab Tab goes from a contest to its top
# card and on to that card's author link, which Space opens; on the vote
# page the stack holds the focus (or Tab reaches it), Right swipes its top card
# away (the focused card is then the next photo), Enter opens the photo
# browser and Escape comes back. CONTEST_CARDS_DUMP=1 also prints the pages'
# trees.
# shellcheck shell=bash disable=SC2154

# The control that holds the focus, as "ROLE 'NAME' in SCREEN/...".
focus_line() {
  env DRIVE_PID="$ppid" DRIVE_PROJECT="$project" WALK_LANGUAGE="${WALK_LANGUAGE:-$(steps_language)}" \
    "$python" "$project/tests/drive/walk/focus.py" "$@"
}
# The names of the showing list items in SCREEN's stacks, one a line.
showing_cards() { steps dump "$1" | sed -n "s/^ *list item '\(.*\)' .*/\1/p"; }
# Fails unless SCREEN shows one card for each stack it shows, and each card
# that shows lies, at least in part, within the 1280x800 screen.
cards_in_sight() {
  local tree
  tree=$(steps dump "$1")
  local lists items outside
  lists=$(grep -c "^ *list '" <<<"$tree" || true)
  items=$(grep -c "^ *list item '" <<<"$tree" || true)
  outside=$(sed -n "s/^ *list item '.*' (\(-\?[0-9]*\), \(-\?[0-9]*\), \([0-9]*\), \([0-9]*\))$/\1 \2 \3 \4/p" <<<"$tree" \
    | awk '$1 + $3 <= 0 || $1 >= 1280 || $2 + $4 <= 0 || $2 >= 800' | wc -l)
  echo "$1: $lists stacks showing, $items cards showing, $outside of them outside the screen"
  [[ $items -le $lists && $outside == 0 ]] || { echo "$1: a card behind another, or outside the screen, shows" >&2; exit 1; }
}

contests=(HomePage ContestsPage)
expect_page HomePage ActionableExplorePage
press social_contests --role "radio button" --in HomePage
expect_page "${contests[@]}"
expect "=Golden hour 1" --role label --in ContestsPage
[[ -n ${CONTEST_CARDS_DUMP:-} ]] && screen_dump ContestsPage
shot 01-contests
cards_in_sight ContestsPage
# Tab: the first contest, its stack's top card, that card's author link.
line=""
for want in "push button 'Golden hour 1'" "list item '" "push button '"$'\u2068'"@cleo"; do
  key Tab
  line=$(focus_line --in ContestsPage --after "$line" "Tab") || exit 1
  echo "$line"
  [[ $line == *"$want"* ]] || { echo "Tab went to $line, not $want" >&2; exit 1; }
done
key space                                 # the link opens the author's profile
expect_page "ProfilePageNew=@cleo"
key Escape
expect_page "${contests[@]}"
press "=@cleo" --nth 0 --in ContestsPage   # the top card's author, in the page
expect_page "ProfilePageNew=@cleo"
key Escape
expect_page "${contests[@]}"
wheel_on "=Golden hour 1" --role label down 17   # the voting stacks go above the window's top
expect_page "${contests[@]}"
cards_in_sight ContestsPage
shot 01b-contests-scrolled
wheel_on "=Reflections 1" --role label up 30
expect_page "${contests[@]}"

press "=Golden hour 1" --role label --in ContestsPage
expect_page ContestVotePage
[[ -n ${CONTEST_CARDS_DUMP:-} ]] && screen_dump ContestVotePage
cards_in_sight ContestVotePage
mapfile -t cards < <(showing_cards ContestVotePage)
line=$(focus_line "on arrival") || exit 1
echo "$line"
for ((tab = 1; tab <= 12; tab++)); do
  [[ $line == *"list item '${cards[0]}' in"*ContestVotePage ]] && break
  key Tab
  line=$(focus_line --after "$line" "Tab $tab") || exit 1
  echo "$line"
done
[[ $line == *"list item '${cards[0]}' in"*ContestVotePage ]] || { echo "Tab never reached the card" >&2; exit 1; }
shot 02-vote-card-focused
key Right                                 # swipes the top card away
line=$(focus_line --in ContestVotePage --after "$line" "Right") || exit 1
echo "$line"
mapfile -t after < <(showing_cards ContestVotePage)
[[ ${#after[@]} == 1 && ${after[0]} != "${cards[0]}" && $line == *"'${after[0]}'"* ]] \
  || { echo "Right left the card at ${cards[0]} (now ${after[*]})" >&2; exit 1; }
shot 03-vote-next-card
key Return                                # opens the photo
expect_page PhotoBrowserPopup
shot 04-browser
key Escape
expect_page ContestVotePage
press challenges_view_details --in ContestVotePage
expect_page ContestDetailPage
[[ -n ${CONTEST_CARDS_DUMP:-} ]] && screen_dump ContestDetailPage
cards_in_sight ContestDetailPage
shot 05-details
