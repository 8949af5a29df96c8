# drive: -s 1280x800
# A saved session that does not read, for tests/drive/drive.sh (run from the
# project folder): the program is ended as the system ends it on the Contests
# tab, and its session file is cut to 300 bytes, then replaced by random
# bytes, then made to name a page type the program does not have. Each next
# start opens the home page with a message that the last session could not be
# brought back; the file is kept beside it under a name of its own, and the
# next end writes a new session. files.txt in the shots lists the folder.
# shellcheck shell=bash disable=SC2154
: >"$shots/files.txt"
note() { echo "$*" >>"$shots/files.txt"; }
session() { find "$work/qhome" -name _sessionStateQB.xml | head -1; }
contests_and_end() {
  press contests --role "radio button" --in HomePage
  expect_page HomePage ContestsPage
  program_end
}
# A start on the session as it was left: the home page, and the unreadable
# file kept aside beside the others (SHOT COUNT WHAT).
start_aside() {
  program_start
  expect_page HomePage ActionableExplorePage MessagePopup
  shot "$1"
  press gen_close --in MessagePopup
  expect_page HomePage ActionableExplorePage
  local kept
  kept=$(find "$dir" -name '_sessionStateQB.unreadable-*.xml' | wc -l)
  ((kept == $2)) || { echo "session-unreadable: $kept files kept aside, not $2"; exit 1; }
  note "--- after a start on $3:"; ls -la "$dir" | grep -i session >>"$shots/files.txt"
}
expect_page HomePage ActionableExplorePage
contests_and_end
f=$(session); dir=$(dirname "$f")
note "whole session: $(stat -c %s "$f") bytes"
head -c 300 "$f" >"$f.cut" && mv "$f.cut" "$f"
start_aside 01-cut-session 1 "a cut session"
contests_and_end
head -c 5000 /dev/urandom >"$f"
start_aside 02-random-session 2 "random bytes"
contests_and_end
sed -i 's/HomePage/NoSuchPage/g' "$f"
note "unknown page: $(grep -c NoSuchPage "$f") mentions"
start_aside 03-unknown-page 3 "an unknown page"
program_end
program_start
pause 1
shot 04-start-after
note "--- after one more start:"; ls -la "$dir" | grep -i session >>"$shots/files.txt"
