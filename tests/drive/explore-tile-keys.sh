# Explore's photo tiles by the keys and by a screen reader, for
# tests/drive/drive.sh (run from the project folder) against the community
# fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/explore-tile-keys.sh
# Tab until a tile of the photo section holds the focus (tests/drive/walk/
# focus.py says where each key left it), Right to the next, Enter: the photo
# browser opens on it; Escape leaves it. Then a tile pressed by its
# action in the accessibility tree (no pointer, no key) opens the browser
# too.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
expect "@list item" --nth 1 --in ActionableExplorePage
shot 01-explore

# focused LABEL: prints where the focus is once the last key moved it.
focus_line=""
focused() {
  focus_line=$(env DRIVE_PID="$ppid" DRIVE_PROJECT="$project" WALK_LANGUAGE="${WALK_LANGUAGE:-$(steps_language)}" \
    "$python" "$project/tests/drive/walk/focus.py" --after "$focus_line" "$1")
  echo "$focus_line"
}
for ((tab = 1; tab <= 60; tab++)); do
  key Tab
  focused "Tab $tab"
  [[ $focus_line == *"list item"*"in HomePage/ActionableExplorePage"* ]] && break
done
[[ $focus_line == *"list item"* ]] || { echo "no Tab reached the explore tiles" >&2; exit 1; }
key Right
focused "Right"
[[ $focus_line == *"'explore photo 1'"* ]] || { echo "Right did not move to the second tile" >&2; exit 1; }
shot 02-tile-focused
# Photo N of the fake carries 3 x N likes: the like counter tells the photo.
key Return
expect_page PhotoBrowserPopup
expect "=Like 3" --in PhotoBrowserPopup
shot 03-browser-by-enter
key Escape
expect_page HomePage ActionableExplorePage

act "=explore photo 2" --role "list item" --in ActionableExplorePage
expect_page PhotoBrowserPopup
expect "=Like 6" --in PhotoBrowserPopup
shot 04-browser-by-reader
