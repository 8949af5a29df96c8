# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The drawing page's strokes across a restart, for tests/drive/drive.sh (run
# from the project folder, with the picture as the program's argument): the
# editor's Draw, two strokes, a new layer and a stroke on it, one stroke
# erased across the first; the program ended as the system ends it (SIGTERM)
# and started again on the same home: the drawing page comes back with its
# three layers and every stroke as it was left, and its Done hands the
# drawing to the editor.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press gen_draw --in Editor
expect_page DrawPage
drag_on "#DrawPage" 0.3,0.3 0.6,0.4
drag_on "#DrawPage" 0.3,0.5 0.65,0.45
press "=Add" --in DrawPage                 # a layer
drag_on "#DrawPage" 0.2,0.8 0.8,0.8
press gen_erase --in DrawPage
drag_on "#DrawPage" 0.25,0.75 0.25,0.85   # through the new layer's stroke
press gen_draw --in DrawPage
expect_page DrawPage
shot 01-drawn
terminate_and_restart
expect_page DrawPage
shot 02-restored                           # the same strokes, three layers, no note
press gen_done --in DrawPage
expect_page Editor
expect gen_undo --in Editor
shot 03-editor-drawn
