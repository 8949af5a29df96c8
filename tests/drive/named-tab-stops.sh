# drive: -k -s 1280x800 -f fake+--log-requests
# The stops of the Tab key and the lists a reader meets, each with a name,
# for tests/drive/drive.sh (run from the project folder; -L ar, -L de...)
# against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS [-L ar] tests/drive/named-tab-stops.sh
# Signed in as the fake's "ann": the photo browser on a photo of the feed,
# where no Tab lands on the photo itself (the browser takes its arrow keys
# whatever holds the focus) and its related section's three lists are named
# after their headings; the photo's details opened on Comments, whose tabs
# are one stop, on the tab shown (Right then shows the next and holds it);
# the editor, whose zoomable photo is the named stop after Share; and Draw
# on a background, whose two lists are named after their headings. Each
# Tab's focus is printed (tests/drive/walk/focus.py), and each screen's tree
# between "== tree NAME" and "== end NAME"; a stop without a name ends the
# drive, failed.
# shellcheck shell=bash disable=SC2154

# tabs N SCREEN LABEL: N Tabs, each followed by where the focus went, which
# must lie in SCREEN and have a name.
tabs() {
  local presses=$1 screen=$2 label=$3 press
  for ((press = 1; press <= presses; press++)); do
    key Tab
    focused --in "$screen" "$label Tab $press"
    [[ $focus_line != *" ''"* ]] || { echo "a nameless stop of the Tab key: $focus_line" >&2; exit 1; }
    seen+=("$focus_line")
  done
}
focus_line=""
tree() {
  echo "== tree $1"
  screen_dump "$2"
  echo "== end $1"
  shot "$1"
}
# named NAME SCREEN: a list of SCREEN is named NAME.
named() { expect "=$1" --role list --in "$2"; }

expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
press "=net photo 0" --role "list item" --in MyNetworkPage --at 0.5,0.45   # its photo
expect_page PhotoBrowserPopup
seen=()
tabs 16 PhotoBrowserPopup browser
press remixes_related --in PhotoBrowserPopup
for heading in similar_images gen_remixes remix_sources; do named "$(text_of "$heading")" PhotoBrowserPopup; done
tree browser-related PhotoBrowserPopup
key Escape                                    # the related section closes first
expect_page PhotoBrowserPopup

press "=$(text_of gen_comments)" --prefix --in PhotoBrowserPopup
expect_page PhotoBrowserPopup PhotoDetailsPopup
shot details-on-comments
seen=()
tabs 12 PhotoDetailsPopup details
likes=$(text_of gen_likes) comments=$(text_of gen_comments)
[[ "${seen[*]}" == *"radio button '$comments "* ]] || { echo "Tab never landed on the tab shown, $comments" >&2; exit 1; }
[[ "${seen[*]}" != *"radio button '$likes "* ]] || { echo "Tab landed on $likes, a tab not shown" >&2; exit 1; }
until [[ $focus_line == *"radio button '$comments "* ]]; do key Tab; focused --in PhotoDetailsPopup "to the tab shown"; done
if [[ $(steps_language) == ar ]]; then key Left; else key Right; fi
focused --in PhotoDetailsPopup "the next tab"
[[ $focus_line == *"radio button '$comments "* ]] && { echo "the arrow did not leave $comments" >&2; exit 1; }
shot details-next-tab
key Escape
expect_page PhotoBrowserPopup
key Escape
expect_page HomePage MyNetworkPage

press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
open_editor "$photos/coffee.png"
# A click on the photo gives the editor the keyboard.
press "=$(text_of gen_photo)" --role filler --in Editor
seen=()
focus_line=""
until [[ $focus_line == *"push button '$(text_of gen_share)'"* ]]; do
  key Tab
  focused "to Share"
  ((${#seen[@]} < 40)) || { echo "Tab never reached Share" >&2; exit 1; }
  seen+=("$focus_line")
done
tabs 1 "" editor
[[ $focus_line == *"'$(text_of gen_photo)'"* ]] || { echo "the stop after Share is not the photo: $focus_line" >&2; exit 1; }
shot editor-photo-focused
press gen_close --in Editor
expect_page HomePage ActionableExplorePage HomeChooserPanel   # the create panel stays open
press gen_draw --in HomeChooserPanel
expect_page DrawOpenPopup
press gen_draw_on_background --role "list item" --in DrawOpenPopup
expect_page DrawOnImagePage
named "$(text_of gen_canvas_size)" DrawOnImagePage
named "$(text_of button_background)" DrawOnImagePage
tree draw-background DrawOnImagePage
