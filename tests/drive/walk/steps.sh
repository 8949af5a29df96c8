# The steps of a shell drive scenario that find what they check and press in
# the program's accessibility tree (tests/drive/walk/steps.py), for
# tests/drive/drive.sh, which sources this file for every .sh scenario:
#   expect_page NAME...               exactly these pages and popups show, outermost first
#                                     (NAME=SUBJECT: one that shows that subject)
#   expect_screen NAME                the page or popup NAME is among those showing
#   expect [OPTIONS] TARGET           the control shows
#   expect_gone [OPTIONS] TARGET      no such control shows
#   press [OPTIONS] TARGET            clicks the control at its own place on screen
#   act [OPTIONS] TARGET              does the control's press action, as a screen reader does
#   drag_on [OPTIONS] TARGET FX,FY FX,FY [FX,FY...]  a drag across the control's box (fractions
#                                     of it), through the points between
#   wheel_on [OPTIONS] TARGET up|down [N]  the mouse wheel over the control
#   choose_files PATH...              answers the open file dialog with the files
#   screen_dump [SCREEN]              prints what shows, for writing a scenario
#   pixel_on [OPTIONS] TARGET         prints the screen's colour "R G B" at the control's point
#   box_of [OPTIONS] TARGET           prints the control's box on the screen, "X Y W H"
#   expect_colour [OPTIONS] TARGET "R G B"  the screen shows about that colour there (--near N,
#                                     12 by default, per channel)
#   focused [--in SCREEN] LABEL       prints where the keyboard's focus went (walk/focus.py)
#   tab_to_item SCREENS TABS WHAT     Tab until an item of a list in SCREENS holds the focus
#   text_of KEY                       prints KEY's text in the walk's language
# TARGET: a text-table key (the control's text in the program's language),
# =NAME an accessible name as it stands, @ROLE the first showing control of
# that role, #SCREEN the screen's largest unnamed area (its canvas), ^SCREEN the page or popup
# of that type itself.
# OPTIONS: --in SCREEN, --role ROLE, --at FX,FY, --prefix, --suffix, --button N, --nth N, --checked, --off,
# --near N, --value TEXT, --timeout S (steps.py says more). Each waits up to 20 s for what it needs; a
# step that fails says what was on screen and ends the scenario failed.
# shellcheck shell=bash disable=SC2154

steps() {
  env DRIVE_PID="$ppid" DRIVE_PROJECT="$project" DRIVE_STDERR="$work/stderr.log" DRIVE_SHOTS="" \
    WALK_LANGUAGE="${WALK_LANGUAGE:-$(steps_language)}" \
    "$python" "$project/tests/drive/walk/steps.py" "$@" || exit 1
}

# The program's language where the environment picks one (LANGUAGE=de), as
# the text table names it; English otherwise.
steps_language() {
  local language=${LANGUAGE:-}
  language=${language%%:*}
  language=${language%%.*}
  if [[ -n $language && -r $project/texts/strings/$language.tsv ]]; then echo "$language"
  elif [[ -n $language && -r $project/texts/strings/${language%%_*}.tsv ]]; then echo "${language%%_*}"
  else echo en; fi
}

# text_of KEY: the text-table text of KEY in the walk's language, for a
# scenario that reads a name the steps do not look up (in what focused prints).
text_of() {
  local table=$project/texts/strings/${WALK_LANGUAGE:-$(steps_language)}.tsv
  awk -F'\t' -v key="$1" '$1 == key { print $2; found = 1; exit } END { exit !found }' "$table" \
    || { echo "text_of: no text-table key $1 in $table" >&2; exit 1; }
}

# focused [--in SCREEN] LABEL: where the keyboard's focus is once the last key
# moved it (tests/drive/walk/focus.py, which waits for it to leave the place
# focus_line holds), printed as "LABEL: ROLE 'NAME' in SCREEN/..." and kept in
# focus_line. With --in it ends the scenario unless the focus lies in that
# page or popup and shows.
focus_line=""
focused() {
  focus_line=$(env DRIVE_PID="$ppid" DRIVE_PROJECT="$project" WALK_LANGUAGE="${WALK_LANGUAGE:-$(steps_language)}" \
    "$python" "$project/tests/drive/walk/focus.py" --after "$focus_line" "$@") || { echo "$focus_line" >&2; exit 1; }
  echo "$focus_line"
}
# tab_to_item SCREENS TABS WHAT: Tab, TABS times at the most, until an item of
# a list in SCREENS (as focused prints them: HomePage/MyNetworkPage) holds the
# focus, each key's focus printed; ends the scenario, saying that no Tab
# reached WHAT, when none does.
tab_to_item() {
  local tab
  for ((tab = 1; tab <= $2; tab++)); do
    key Tab
    focused "Tab $tab"
    [[ $focus_line == *"list item"*"in $1"* ]] && return 0
  done
  echo "no Tab reached $3" >&2
  exit 1
}

expect_page()   { steps pages "$@"; }
expect_screen() { steps page "$@"; }
expect()        { steps see "$@"; }
expect_gone()   { steps gone "$@"; }
press()         { steps press "$@"; }
act()           { steps act "$@"; }
drag_on()       { steps drag "$@"; }
wheel_on()      { steps wheel "$@"; }
choose_files()  { steps files "$@"; }
screen_dump()   { steps dump "$@"; }
pixel_on()      { steps pixel "$@"; }
box_of()        { steps box "$@"; }
expect_colour() { steps colour "$@"; }

# The roads many scenarios begin with, as the every-page walk takes them.
# open_editor PHOTO: home, the create panel's Edit, the chooser's gallery and
# the file dialog with the photo, the editor.
open_editor() {
  open_chooser gen_edit
  choose_from_gallery "$@"
  expect_page Editor
}
# open_grid_collage PHOTO...: the create panel's Collage, Grid, the photos from
# the gallery, the first (square) template and the collage editor's Done: the
# editor with the collage.
open_grid_collage() {
  expect_page HomePage ActionableExplorePage
  press gen_create --in HomePage
  expect_page HomePage ActionableExplorePage HomeChooserPanel
  press gen_collage --in HomeChooserPanel
  expect collage_grid_text --in HomeChooserPanel
  press collage_grid_text --in HomeChooserPanel
  expect_page HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew
  choose_from_gallery "$@"
  expect %-2 --nth $(($# - 1)) --in ChoosePicNew   # the photos chosen, in the strip above the templates
  press %-1 --in ChoosePicNew
  expect_page CollageEditor
  press gen_done --in CollageEditor
  expect_page Editor
}
# add_text TEXT FONT: the editor's Text, TEXT typed, Done and the font preview
# named FONT on the add page, which shows the item chosen.
add_text() {
  press gen_text --in Editor
  expect_page TextInputControl
  press text_type_your_text --role text --in TextInputControl
  type "$1"
  press gen_done --in TextInputControl
  expect_page AddPage
  press "=$2" --role "list item" --in AddPage
  expect_page AddPage
}
# save_picture NAME: in the editor, Share, Save and NAME typed with Return; waits
# for NAME.jpeg in the picture folder and sets saved to its path.
save_picture() {
  press gen_export --in Editor
  expect_page Editor ExportControl
  press gen_save --in ExportControl
  expect_page Editor ExportControl saveAsControl
  type "$1"
  key Return
  expect_page Editor ExportControl
  saved=
  for _ in $(seq 50); do
    saved=$(find "$work/qhome" -name "$1.jpeg" -print -quit)
    [[ -n $saved ]] && return 0
    sleep 0.2
  done
  echo "save_picture: no $1.jpeg was saved"
  return 1
}
# open_chooser KEY: the create panel's entry KEY (gen_edit), its photo chooser.
open_chooser() {
  expect_page HomePage ActionableExplorePage
  press gen_create --in HomePage
  expect_page HomePage ActionableExplorePage HomeChooserPanel
  press "$1" --in HomeChooserPanel
  expect_page HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew
}
# choose_from_gallery PATH...: the chooser's source list, its gallery, the file dialog.
choose_from_gallery() {
  press tooltip_select_photo_source --in ChoosePicNew
  press button_choose_from_gallery --role "list item" --in ChoosePicNew
  choose_files "$@"
}
# open_feed_details: the network feed's second photo card, its photo browser
# and that photo's comment count: the photo's details on their Comments tab.
open_feed_details() {
  press social_my_network --role "radio button" --in HomePage
  expect_page HomePage MyNetworkPage
  press "@list item" --nth 1 --in MyNetworkPage --at 0.5,0.3
  expect_page PhotoBrowserPopup   # it covers the feed
  press "=Comments 1" --in PhotoBrowserPopup
  expect_page PhotoBrowserPopup PhotoDetailsPopup
}
# open_feed_signed_in: home's My Network, signed in there as the fake's "ann"
# from the feed's invitation (tests/drive/sign-in-ann-on-feed.sh): the feed
# with its first card.
open_feed_signed_in() {
  expect_page HomePage ActionableExplorePage
  press social_my_network --role "radio button" --in HomePage
  expect_page HomePage MyNetworkPage
  # shellcheck source=tests/drive/sign-in-ann-on-feed.sh
  source "$project/tests/drive/sign-in-ann-on-feed.sh"
  expect_page HomePage MyNetworkPage
  expect "=net photo 0" --role "list item" --in MyNetworkPage
}
# asked METHOD PATH: the fake got that request (its log, as it is written; a
# scenario that runs the fake with --log-requests).
asked() {
  for _ in $(seq 100); do grep -q "$1 $2" "$work/fake.log" && break; sleep 0.2; done
  grep "$1 $2" "$work/fake.log"
}
# apply_look TARGET: in the editor, Effects, the look TARGET ("=B&W"), Apply and
# Done: the editor again, with the look as an edit to undo (not saved).
apply_look() {
  expect_page Editor
  press effects --in Editor
  expect_page Effect
  press "$1" --role "list item" --in Effect
  expect gen_apply --in Effect
  press gen_apply --in Effect
  expect_page Effect
  press gen_done --in Effect
  expect_page Editor
  expect gen_undo --in Editor
}
