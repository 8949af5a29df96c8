# drive: -s 1280x800
# Starts with the program's folder on a full and on a read-only file system,
# for tests/drive/drive.sh run as root (it mounts a 16 MB tmpfs over the
# drive's QUORBEL_HOME and leaves it unmounted at the end; run from the
# project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/home-full-read-only.sh
# The first run leaves its files; they are copied onto the small file system,
# which is then filled: the next start shows its window and says in a dialog
# that the folder is full; closed, the home page works. The same file system
# made read-only: the next start says the folder is read-only. A fresh, empty
# home on a read-only file system: the start still shows its window and says
# so. Each start then shows the Contests tab, as on the drive's own disk
# first. Each start's stderr lines are kept in starts.txt in the shots, with the
# free room of the file system.
# shellcheck shell=bash disable=SC2154
note() { echo "$*" >>"$shots/starts.txt"; }
# The small file system goes, mounted or not, however the drive ends.
eval "$(declare -f cleanup | sed '1s/^cleanup/drive_cleanup/')"
cleanup() {
  if mountpoint -q "$work/qhome"; then umount -l "$work/qhome"; fi
  drive_cleanup
}
: >"$shots/starts.txt"
# Answers what shows over the home page, one a time: the system's low-storage
# warning (a window of its own), the folder's dialog, a message; each said
# on screen is noted.
answer_all() {
  local dump alert
  for _ in 1 2 3 4 5 6; do
    pause 1
    alert=$(xdotool search --all --onlyvisible --pid "$ppid" --name '^Low storage$' 2>/dev/null | head -1 || true)
    dump=$(screen_dump)
    if [[ -n $alert ]]; then
      note "answered: the low-storage warning"
      xdotool windowfocus --sync "$alert" key Return 2>/dev/null || true
    elif grep -q "ConfirmActionPopup" <<<"$dump"; then
      note "answered: $(grep -m1 -A2 "ConfirmActionPopup" <<<"$dump" | tr -s ' \n' ' ')"
      press gen_ok --in ConfirmActionPopup
    elif grep -q "MessagePopup" <<<"$dump"; then
      note "answered: $(grep -m1 -A2 "MessagePopup" <<<"$dump" | tr -s ' \n' ' ')"
      press gen_close --in MessagePopup
    else
      return 0
    fi
  done
}
# A start on the home as it stands: the folder's dialog says KEY (SHOT KEY).
start_said() {
  local from
  from=$(wc -l <"$work/stderr.log")
  program_start
  expect "$2" --in ConfirmActionPopup
  pause 1
  shot "$1"
  answer_all
  expect_screen HomePage                     # on the page the last kept session names
  # The window works; each page it opens warns of the low storage again.
  press gen_explore --role "radio button" --in HomePage
  answer_all
  expect_page HomePage ActionableExplorePage
  press contests --role "radio button" --in HomePage
  answer_all
  expect_page HomePage ContestsPage
  pause 3                                    # its pictures come
  shot "$1-after"
  note "--- $1: $(df -k --output=avail,target "$work/qhome" | tail -1) KB free"
  tail -n +"$((from + 1))" "$work/stderr.log" >>"$shots/starts.txt"
  program_end
  note "exit $program_status"
}
expect_page HomePage ActionableExplorePage
press contests --role "radio button" --in HomePage   # as it shows on a disk with room
expect_page HomePage ContestsPage
pause 3
shot 00-contests-own-disk
program_end
cp -a "$work/qhome" "$work/qhome.copy"
mount -t tmpfs -o size=16m,mode=700 tmpfs "$work/qhome"
cp -a "$work/qhome.copy/." "$work/qhome/"
rm -rf "$work/qhome.copy"
dd if=/dev/zero of="$work/qhome/fill" bs=4k 2>/dev/null || true
start_said 01-full folder_full_title
mount -o remount,ro "$work/qhome"
start_said 02-read-only folder_read_only_title
# A fresh home: nothing of an earlier run on the read-only file system.
umount "$work/qhome"
mount -t tmpfs -o size=16m,mode=700 tmpfs "$work/qhome"
mount -o remount,ro "$work/qhome"
start_said 03-fresh-read-only folder_read_only_title
umount "$work/qhome"
program_start                                # the drive's own home again
