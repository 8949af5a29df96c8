# drive: -f offline -- @photos/coffee.png
# The lens-flare page with a packaged flare, for tests/drive/drive.sh (run
# from the project folder) with the page's drive program in place of the
# program, since no editor button opens the page:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/effects/quorbel_lens_flare_page_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin \
#       tests/drive/lens-flare-page.sh -- tests/photos/coffee.png
# The page with the flare added, its light source dragged, a tap away from the
# flare (none active, no handles), a tap on it (its handles again), then Done
# back to the editor. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh); the
# flare and its handles are drawn on the page's own area, so the drag and the
# taps go to fractions of the page (for coffee.png, the light source at a
# third of the picture).
# shellcheck shell=bash disable=SC2154
expect_page LensFlarePage
expect gen_done --in LensFlarePage
shot 01-flare-added
# The light source handle, dragged step by step as a hand does.
drag_on ^LensFlarePage 0.35,0.3525 0.359,0.36 0.39,0.375 0.4375,0.4 0.484,0.425 0.516,0.4375
expect_page LensFlarePage
shot 02-source-dragged
press ^LensFlarePage --at 0.781,0.875   # away from the flare
expect_page LensFlarePage
shot 03-none-active
press ^LensFlarePage --at 0.531,0.45    # on the flare, beside its light source
expect_page LensFlarePage
shot 04-picked-again
press gen_done --in LensFlarePage
expect_page Editor
expect gen_undo --in Editor                           # the flare is an edit to undo
shot 05-editor-with-flare
