# drive: -W -s 1280x800 -f offline -- @photos/coffee.png
# Work kept through kills, for tests/drive/drive.sh (run from the project
# folder, with the picture as the program's argument). The program is killed
# (SIGKILL, nothing of its own end runs) three times, each once it has kept
# its session after the user paused:
# - after a finished step (a stroke drawn and Done, Undo live): the next start
#   brings the editor back with Undo live and says what came back;
# - while drawing (two strokes on the drawing page, not Done): the drawing
#   page comes back with both strokes;
# - while typing ("Hel" in the text input): the input comes back with it.
# Quitting by the user (Ctrl+Q, confirmed) then starts the next run on the
# home page, as before, with no word.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press gen_draw --in Editor
expect_page DrawPage
drag_on "#DrawPage" 0.3,0.3 0.7,0.6
press gen_done --in DrawPage
expect_page Editor
expect gen_undo --in Editor
wait_kept
shot 01-step-done
kill_and_restart
expect_screen MessagePopup
expect msg_broken_off_restored --role label --in MessagePopup
shot 02-step-restored                       # the stroke on the photo, the word of what came back
press gen_close --in MessagePopup          # the word stays until it is dismissed
expect_gone msg_broken_off_restored
expect_page Editor
press gen_undo --in Editor                  # the restored step is undone: Undo was live
expect_page Editor
press gen_redo --in Editor
press gen_draw --in Editor
expect_page DrawPage
drag_on "#DrawPage" 0.2,0.7 0.8,0.7
drag_on "#DrawPage" 0.5,0.2 0.5,0.9
wait_kept
shot 03-drawing
kill_and_restart
expect_screen MessagePopup
expect msg_broken_off_restored --role label --in MessagePopup
press gen_close --in MessagePopup          # the word stays until it is dismissed
expect_gone msg_broken_off_restored
expect_page DrawPage
shot 04-drawing-restored                    # both strokes of the drawing page
press gen_done --in DrawPage
expect_page Editor
press gen_text --in Editor
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Hel"
wait_kept
shot 05-typing
kill_and_restart
expect_screen MessagePopup
expect msg_broken_off_restored --role label --in MessagePopup
press gen_close --in MessagePopup          # the word stays until it is dismissed
expect_gone msg_broken_off_restored
expect_page TextInputControl
shot 06-typing-restored                     # "Hel" in the input again
# The user ends the run (Ctrl+Q and its question): the next start is on home,
# with no word of a run that broke off.
expect_gone msg_broken_off_restored
key ctrl+q
expect_screen ExitAppPopup
press gen_confirm --in ExitAppPopup
program_left 30
program_start
expect_page HomePage ActionableExplorePage
expect_gone msg_broken_off_restored
expect_gone msg_broken_off_nothing_open
shot 07-after-quit
