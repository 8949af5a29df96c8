# drive: -s 1280x800 -f offline -- @photos/coffee.png
# A text being typed when the system ends the program, for tests/drive/drive.sh
# (run from the project folder, with the picture as the program's argument):
# the editor's Text, "Hel" typed, the program ended as the system ends it
# (SIGTERM) with the input open and started again on the same home: the
# editor comes back with the input over it and "Hel" in it; "lo" and Done
# lay "Hello" on the add page.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page Editor
press gen_text --in Editor
expect_page TextInputControl
press text_type_your_text --role text --in TextInputControl
type "Hel"
shot 01-typing
terminate_and_restart
expect_page TextInputControl
shot 02-typing-restored
press text_type_your_text --role text --in TextInputControl
key End
type "lo"
press gen_done --in TextInputControl
expect_page AddPage
shot 03-hello
