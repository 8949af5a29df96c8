# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The online effects page as a user meets it, for tests/drive/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, which stands in for the online effects service on 127.0.0.1:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/effects/quorbel_magic_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#       tests/drive/magic-effects.sh -- tests/photos/coffee.png
# The editor's Magic button, a pick of the first effect, the fade, a blend
# mode, brush mode (which shows the result unfaded in Normal), then Done.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the brush's touch goes to
# fractions of the page, whose own area the picture is.
# shellcheck shell=bash disable=SC2154
expect_page Editor
expect effect_magic --in Editor
shot 01-editor
press effect_magic --in Editor
expect_page MagicEffects
shot 02-magic-page
press "=Sketch" --role "list item" --in MagicEffects    # the first effect
expect gen_brush --in MagicEffects                    # takes input once a result came
shot 03-magic-result
press "=Fade" --role slider --in MagicEffects --at 0.25,0.5   # the fade, about a quarter
expect_page MagicEffects
shot 04-magic-faded
press "=Screen" --role "list item" --in MagicEffects
expect_page MagicEffects
shot 05-magic-screen
press gen_brush --in MagicEffects
expect gen_erase --role "check box" --in MagicEffects
shot 06-magic-brush
drag_on ^MagicEffects 0.609,0.375 0.625,0.375   # an erasing touch on the cup
expect_page MagicEffects
shot 07-magic-brush-stroke
press gen_done --nth 1 --in MagicEffects             # the brush bar's Done
expect_gone gen_erase --role "check box" --in MagicEffects
shot 08-magic-after-brush
press gen_done --in MagicEffects
expect_page Editor
expect gen_undo --in Editor                           # the result is an edit to undo
shot 09-editor-with-result
