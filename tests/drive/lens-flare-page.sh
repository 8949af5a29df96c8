# The lens-flare page with a packaged flare, for ../shared/tools/drive.sh (run
# from the project folder) with the page's drive program in place of the
# program, since no editor button opens the page:
#   mkdir -p /tmp/flarepage-drive/app
#   ln -sf $PWD/build/effects/quorbel_lens_flare_page_drive /tmp/flarepage-drive/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -b /tmp/flarepage-drive \
#       tests/drive/lens-flare-page.sh -- /work/shared/testdata/photos/coffee.png
# The page with the flare added, its light source dragged, a tap beside the
# flare (no flare active, no handles), a tap on it again, then Done.
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-flare-added
# The light source handle sits at a third of the picture; found from the shot.
src_x=${SRC_X:-0}; src_y=${SRC_Y:-0}
if (( src_x > 0 )); then
  xdotool mousemove --window "$win" "$src_x" "$src_y" mousedown 1; sleep 0.1
  for d in 10 30 60 90 120; do xdotool mousemove --window "$win" $((src_x + d)) $((src_y + d / 2)); sleep 0.05; done
  xdotool mouseup 1; sleep 0.5
  shot 02-source-dragged
fi
