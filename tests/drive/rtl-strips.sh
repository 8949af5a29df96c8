# drive: -L ar -s 1280x800 -f offline -- @photos/coffee.png
# The editor's chooser strips in a right-to-left language, for
# tests/drive/drive.sh (run from the project folder, with the picture as the
# program's argument):
#   tests/drive/drive.sh -o SHOTS tests/drive/rtl-strips.sh
# The effect page, the mask page (its strip of packages), the sticker chooser
# and the face tool, each shot with its strip of shortened names and left by
# the window's arrow. Each step checks the page it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
back() {
  press gen_go_back
  expect_page Editor
}
expect_page Editor
press effects --in Editor
expect_screen Effect
expect "=Drama" --role "list item" --in Effect
shot 01-effect-strip
screen_dump Effect
back
press tools --in Editor
press gen_mask --in Editor
expect_screen MaskPage
shot 02-mask-strip
screen_dump MaskPage
back
press gen_stickers --in Editor
expect_screen EditionDetailsChooser
shot 03-sticker-chooser
screen_dump EditionDetailsChooser
back
press tool_face --in Editor
expect_screen FaceTool
expect "=Face Fix" --role "list item" --in FaceTool
shot 04-face-strip
screen_dump FaceTool
back
