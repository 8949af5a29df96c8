# drive: -s 1280x800
# The program's folder on a 64 MB file system of its own that fills while the
# program runs, for tests/drive/drive.sh run as root (it mounts a tmpfs over
# the drive's QUORBEL_HOME and leaves it unmounted at the end): the session
# is saved whole on the Contests tab, the disk is filled on the search page,
# the program is ended as the system ends it, and started again once the disk
# has room. The session and the settings are the last whole ones at every
# step (files.txt in the shots: each file's size and whether it parses), the
# window says that the program could not save its data, and the next start
# comes back on the Contests tab.
# shellcheck shell=bash disable=SC2154
note() { echo "$*" >>"$shots/files.txt"; }
state() { note "--- $1"; (cd "$work/qhome" && find . -name '_sessionState*' -o -name '*.json*' -path '*settings*' | sort | while read -r f; do
  ok=$(python3 -c 'import sys,xml.dom.minidom as m
try:
  m.parse(sys.argv[1]); print("parses")
except Exception as e: print("FAILS:", e)' "$f" 2>/dev/null); [[ $f == *.json* ]] && ok=$(python3 -c 'import sys,json
try:
  json.load(open(sys.argv[1])); print("parses")
except Exception as e: print("FAILS:", e)' "$f"); note "$(stat -c '%s bytes' "$f") $f $ok"; done); }
: >"$shots/files.txt"
expect_page HomePage ActionableExplorePage
press contests --role "radio button" --in HomePage
expect_page HomePage ContestsPage
shot 01-contests
program_end
cp -a "$work/qhome" "$work/qhome.copy"
mount -t tmpfs -o size=64m tmpfs "$work/qhome"
cp -a "$work/qhome.copy/." "$work/qhome/"
state "on the small file system, before the start"
program_start
expect_page HomePage ContestsPage
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
dd if=/dev/zero of="$work/qhome/fill" bs=4k 2>/dev/null || true
note "--- filled: $(df -k "$work/qhome" | tail -1)"
press search_hint --in ActionableExplorePage
expect_page SearchResultsPage
pause 2
shot 02-full-while-running
key Return
pause 1
shot 03-low-storage-answered
press gen_search --role text --in SearchResultsPage
type "sunset"
key Return
pause 0.3
shot 04-searched-on-full-disk
pause 0.7
shot 04b-searched-on-full-disk
# A word missed under the low-storage dialog is said again while writes
# still fail.
pause 30
press gen_search --role text --in SearchResultsPage
key ctrl+a
type "dogs"
key Return
pause 0.3
shot 04c-searched-again
pause 0.7
shot 04d-searched-again
program_end
state "after SIGTERM on the full disk"
rm -f "$work/qhome/fill"
program_start
pause 2
shot 05-next-start
state "after the next start"
program_end
umount -l "$work/qhome"
