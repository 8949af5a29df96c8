# drive: -k -s 1280x800 -f fake+--log-requests
# The keyboard under a popup or a question, for tests/drive/drive.sh (run from
# the project folder) against the community fake that the driver starts, in
# the language given (-L ar, -L de, ...: the names it looks for are the text
# table's):
#   tests/drive/drive.sh -L de -o SHOTS tests/drive/popup-keys.sh
# Signed in as the fake's "ann": a photo of the feed in the browser, whose
# actions Tab reaches (Follow, Comments, Family; Remix shows only on a photo
# its author lets others remix), its comment count's details
# over it, then the exit question over home. Under
# each, and under the editor's question whether to discard an edit, thirty
# (ten) Tabs: the control that holds the focus after each is
# printed (tests/drive/walk/focus.py) and must lie in the popup on top and
# show; a Tab that lands on the browser's Follow under the details presses
# Space there, and the fake must have heard no follow. POPUP_KEYS_DUMP=1 only
# prints where the Tabs land, for a program that lets them through.
# shellcheck shell=bash disable=SC2154

# tabs N SCREEN LABEL: N Tabs, each followed by where the focus went.
tabs() {
  local presses=$1 screen=$2 label=$3 press
  local check=(--in "$screen")
  [[ -n ${POPUP_KEYS_DUMP:-} ]] && check=()
  focus_line=""
  for ((press = 1; press <= presses; press++)); do
    key Tab
    focused "${check[@]}" "$label Tab $press"
    # The browser's Follow under the details: Space, as a user would.
    if [[ $screen != PhotoBrowserPopup && $focus_line == *"'$follow'"*PhotoBrowserPopup* ]]; then key space; fi
    seen+=("$focus_line")
  done
}
seen=()

# The names the Tabs must reach, in the program's language.
follow=$(text_of social_follow)
comments=$(text_of gen_comments)
family=$(text_of gen_family)
open_feed_signed_in
press "=net photo 0" --role "list item" --in MyNetworkPage --at 0.5,0.45   # its photo
expect_page PhotoBrowserPopup   # it hides the feed
tabs 16 PhotoBrowserPopup browser
# On its own the browser's actions are in reach.
for wanted in "'$follow'" "'$comments " "'$family'"; do
  [[ "${seen[*]}" == *"$wanted"* ]] || { echo "Tab never reached $wanted in the browser" >&2; exit 1; }
done
press gen_comments --prefix --in PhotoBrowserPopup
expect_page PhotoBrowserPopup PhotoDetailsPopup   # the browser dimmed around the details
shot 01-details
tabs 30 PhotoDetailsPopup details
shot 02-details-after-tabs
if grep ' POST /following/add/' "$work/fake.log"; then
  echo "a Space under the details followed the photo's owner" >&2
  [[ -n ${POPUP_KEYS_DUMP:-} ]] || exit 1
fi
key Escape
expect_page PhotoBrowserPopup
key Escape
expect_page HomePage MyNetworkPage
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
key Escape
expect_page HomePage ActionableExplorePage ExitAppPopup
shot 03-exit-question
tabs 10 ExitAppPopup exit
shot 04-exit-after-tabs
key Escape
expect_page HomePage ActionableExplorePage
# The editor with an edit, left: the question whether to discard it.
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
apply_look "=B&W"
press gen_go_back
expect_page Editor ConfirmActionPopup
shot 05-discard-question
tabs 10 ConfirmActionPopup discard
shot 06-discard-after-tabs
press gen_no --in ConfirmActionPopup
expect_page Editor
