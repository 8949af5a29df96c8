# drive: -s 1280x800 -f offline
# A blank canvas's drawing across a restart, for tests/drive/drive.sh (run
# from the project folder): the home plus panel's Draw, Blank canvas at 800
# wide, a stroke; the program ended as the system ends it (SIGTERM) and
# started again on the same home: the drawing page comes back on a canvas of
# the same size with the stroke where it was.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
panel=(HomePage ActionableExplorePage HomeChooserPanel)
expect_page HomePage ActionableExplorePage
press gen_create --in HomePage
expect_page "${panel[@]}"
press gen_draw --in HomeChooserPanel
expect_page DrawOpenPopup
press gen_blank_canvas --role "list item" --in DrawOpenPopup
expect_screen SizeControl
press gen_width --role text --in SizeControl
key ctrl+a
type 800
press gen_ok --in SizeControl
expect_page DrawPage
drag_on "#DrawPage" 0.3,0.3 0.6,0.4
shot 01-blank-drawn
terminate_and_restart
expect_page DrawPage
shot 02-blank-restored                     # the same canvas and stroke
