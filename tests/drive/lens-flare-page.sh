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
# back to the editor. Coordinates are the window's at the drive's default
# 1600x1000 screen, for coffee.png (the light source at a third of the picture).
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-flare-added
# The light source handle, dragged step by step as a hand does.
xdotool mousemove --window "$win" 448 282 mousedown 1; sleep 0.1
for p in 460:288 500:300 560:320 620:340 660:350; do xdotool mousemove --window "$win" "${p%:*}" "${p#*:}"; sleep 0.05; done
xdotool mouseup 1; sleep 0.5
shot 02-source-dragged
click 1000 700           # away from the flare
pause 1
shot 03-none-active
click 680 360            # on the flare, beside its light source
pause 1
shot 04-picked-again
click 1239 10            # Done
pause 4
alive
shot 05-editor-with-flare
