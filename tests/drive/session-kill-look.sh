# drive: -W -s 1280x800 -f offline -- @photos/coffee.png
# A look chosen on the effect page and not yet applied, kept through a kill,
# for tests/drive/drive.sh (run from the project folder, with the picture as
# the program's argument): B&W chosen and its intensity moved up, the
# program killed (SIGKILL) once it has kept its session; the next start
# brings the effect page back with B&W chosen at that intensity and says
# what came back. Applied with Apply and killed again, the next start opens
# the effect page on the applied picture, and Done hands it to the editor.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press effects --in Editor
expect_page Effect
press "=B&W" --role "list item" --in Effect
expect gen_apply --in Effect                         # the choice has run
press "=B&W" --role "list item" --in Effect          # tapped again: its settings
expect effect_param_intensity --role slider --in Effect
shot 00-settings
drag_on effect_param_intensity --role slider --in Effect 0.005,0.5 0.6,0.5   # the intensity up, from its handle
wait_kept
grep -A12 'ChosenLook' "$work/qhome/local/_sessionStateQB.xml" | tr -d ' \n'; echo
shot 01-look-chosen                                  # B&W at the intensity set, not applied
kill_and_restart
expect_screen MessagePopup
expect msg_broken_off_restored --role label --in MessagePopup
shot 02-look-restored                                # the same look, the word of what came back
press gen_close --in MessagePopup                    # the word stays until it is dismissed
expect_gone msg_broken_off_restored
expect_page Effect
press "=B&W" --role "list item" --in Effect          # the restored choice's settings
expect effect_param_intensity --role slider --in Effect
shot 03-look-back                                    # B&W chosen, its intensity as it was left
press gen_apply --in Effect                          # applied on the page, not yet Done
expect_page Effect
wait_kept
shot 04-look-applied
kill_and_restart
expect_screen MessagePopup
expect msg_broken_off_restored --role label --in MessagePopup
press gen_close --in MessagePopup
expect_gone msg_broken_off_restored
expect_page Effect
shot 05-applied-back                                 # the applied look on the page's picture
press gen_done --in Effect
expect_page Editor
expect gen_undo --in Editor                          # the look reached the picture as a step
shot 06-look-done
