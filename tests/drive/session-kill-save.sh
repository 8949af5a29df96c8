# drive: -W -s 1280x800 -f offline -- @photos/lane-12mp.jpg
# A kill while a 12 MP photo is being saved, for tests/drive/drive.sh (run
# from the project folder, with the photo as the program's argument): the
# editor's Share, Save, "kept" and Return, and the program killed (SIGKILL)
# as soon as anything of the picture shows in the picture folder. The picture folder then holds
# either no kept.jpeg or a whole one that reads to its end, and nothing
# else; the next start comes back on the editor with the photo.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
# The photo is larger than the editor takes: the word of the size it is
# edited at stays until it is dismissed.
expect_screen MessagePopup
press gen_close --in MessagePopup
expect_gone gen_close --in MessagePopup
press gen_export --in Editor
expect_page Editor ExportControl
press gen_save --in ExportControl
expect_page Editor ExportControl saveAsControl
type kept
shot 01-naming
key Return
# The kill comes as soon as anything of the picture shows in the folder.
for ((tick = 0; tick < 3000; tick++)); do
  [[ -n $(find "$work/qhome" -path '*/pictures/*' -type f -print -quit 2>/dev/null) ]] && break
  sleep 0.005
done
program_kill
saved=$(find "$work/qhome" -path '*/pictures/*' -type f -printf '%p %s bytes\n' || true)
echo "session-kill-save: in the picture folder after the kill: ${saved:-nothing}"
while read -r file _; do
  [[ -n $file ]] || continue
  [[ $file == */pictures/kept.jpeg ]] || { echo "session-kill-save: the kill left a piece of a file: $file"; exit 1; }
  # A whole picture: it decodes to its last line without a warning.
  identify -regard-warnings "$file"
  convert -regard-warnings "$file" null: || { echo "session-kill-save: kept.jpeg was cut"; exit 1; }
done <<<"$saved"
program_start
expect_screen MessagePopup
expect msg_broken_off_restored --role label --in MessagePopup
shot 02-next-start
press gen_close --in MessagePopup          # the word stays until it is dismissed
expect_gone msg_broken_off_restored
# The restored editor says again the size the photo is edited at.
expect_screen MessagePopup
press gen_close --in MessagePopup
expect_page Editor
shot 03-editor
