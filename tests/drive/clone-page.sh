# drive: -f offline
# The clone page reached from the editor's Clone button, for
# tests/drive/drive.sh (run from the project folder): home, plus, Edit, the
# gallery dialog, the editor, Tools, Clone, a source tap, a stroke 120 px to
# its right (the markers show while it runs), Done back in the editor.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor
press tools --in Editor
expect tool_clone --in Editor
shot 02-tools
press tool_clone --in Editor
expect_page ClonePage
shot 03-clone-page
press "#ClonePage" --at 0.6,0.65         # the source: the spoon
expect_page ClonePage
shot 04-source-picked
drag_on "#ClonePage" 0.7,0.6 0.7,0.75    # a stroke to its right
expect_page ClonePage
shot 06-stroke-done
press gen_done --in ClonePage
expect_page Editor
expect gen_undo --in Editor
shot 07-editor-cloned
