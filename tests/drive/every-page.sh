# One walk through every page and popup a user reaches by a button, for
# tests/drive/drive.sh at the default 1600x1000 screen (run from the
# project folder) against the community fake:
#   eval "$(scripts/fake-service.sh)"
#   tests/drive/drive.sh -o SHOTS tests/drive/every-page.sh
#   kill "$FAKE_SERVICE_PID"
# Signed out: the home tabs, the create panel, the drawing choices and the
# drawing page, the grid collage's photo chooser and editor, the editor with
# each button of its foot strip and each tool of its Tools column, the effect
# page, the shop (its home, its New and FREE categories, an item), free crop's
# Done asking for a sign-in. Signed in as ann: the profile, find friends, the
# settings, the feed, the notifications, a hashtag page, a photo and its
# details. Each page or popup
# is left by the arrow at the window's top left (never Escape), and a shot of
# each is kept. Coordinates are the window's (1280x800); pages above the home
# page lie below the arrow's strip.
# shellcheck shell=bash disable=SC2154
[[ -r $photos/coffee.png ]] || photos=$project/core/tests/data
n=0
step() { n=$((n + 1)); shot "$(printf '%02d' "$n")-$1"; }
# The window's own back button.
back() { click 24 18; pause "${1:-2}"; }
# The photo chooser's gallery: the header opens the source list, Choose From
# Gallery the file dialog, which takes the typed names.
gallery() {
  click 443 85; pause 1
  click 498 397; pause 2
  type "$1"
  key Return
  pause 5
}

pause 6
alive
step home-explore
click 154 775; pause 3; step home-my-network
click 820 776; pause 3; step home-contests
click 1122 776; pause 3; step home-profile-signed-out
click 460 775; pause 2
click 639 775; pause 1; step create-panel
click 639 775; pause 1; step create-panel-closed

# The create panel's Draw: its choices over the home page, then a blank canvas.
click 639 775; pause 1
click 741 712; pause 2; step draw-choices
back; step draw-choices-left
click 639 775; pause 1
click 741 712; pause 2
click 500 420; pause 4; step draw-page
back 3; step draw-page-left
alive

# The create panel's Collage, Grid: the photo chooser, four photos, a
# template, the collage editor.
click 639 775; pause 1
click 639 712; pause 1; step collage-choices
click 639 710; pause 3; step collage-chooser
gallery "\"$photos/coffee.png\" \"$photos/brick.png\" \"$photos/grass.png\" \"$photos/gravel.png\""
step collage-photos
click 500 665; pause 5; step collage-editor
# Leaving an unsaved collage asks whether to discard it.
back; step collage-discard-question
click 735 431; pause 3; step collage-editor-left
# Discarding returns to the home page with the create panel still open on
# its collage kinds: its Back returns to the first choices, the plus closes it.
click 741 710; pause 1; step create-panel-back
click 639 775; pause 1; step create-panel-closed-again
alive

# The create panel's Edit: the photo chooser, the gallery, the editor.
click 639 775; pause 1
click 537 712; pause 3; step photo-chooser
gallery "$photos/coffee.png"
alive
step editor
# The strip along the editor's foot: each button's page, left by the arrow.
# In English the strip takes two rows: Shop alone on the second.
for spot in "143 effect" "230 auto-edit" "316 color" "402 light" "488 structure" "574 face" "660 cutout" \
            "747 draw" "833 stickers" "919 frames" "1007 lens-flare" "1100 add-photo" "1190 text"; do
  set -- $spot
  click "$1" 741; pause 4; step "editor-$2"
  # Light takes longer than three seconds to hand the photo back.
  back 6; step "editor-$2-left"
  alive
done
# The shop from the editor's Shop button: its home, its New and FREE
# categories (under its banner), an item's popup, each left by the arrow.
click 57 772; pause 5; step shop-home
click 179 266; pause 3; step shop-new
click 265 266; pause 3; step shop-free
click 94 266; pause 3
click 178 400; pause 4; step shop-item
back 3; step shop-item-left
back 3; step shop-left
alive
# The Tools column: each tool's page, left by the arrow.
for spot in "263 crop" "294 free-crop" "325 shape-crop" "356 flip-rotate" "387 perspective" "418 tilt-shift" \
            "449 curves" "480 enhance" "511 clone" "542 motion" "573 shape-mask" "604 mask" "635 square-fit" \
            "666 border" "697 resize"; do
  set -- $spot
  click 57 741; pause 2
  click 60 "$1"; pause 4; step "tool-$2"
  back 3; step "tool-$2-left"
  alive
done
# Free crop's Done asks a signed-out user to sign in: that page, left by the arrow.
click 57 741; pause 2
click 60 294; pause 3
for y in 220 270 320 370 420 470; do drag 470 "$y" 830 "$y"; done
click 1230 57; pause 4; step free-crop-sign-in
back 3; step free-crop-sign-in-left
alive
back 3; step editor-left
# The editor returns to the home page with the create panel open: the plus closes it.
click 639 775; pause 1; step create-panel-closed-last
alive

# Signed in as ann: the profile, find friends, the settings, the feed, the
# notifications, a hashtag page, a photo and its details.
click 1122 776; pause 3
click 640 241; type "ann"
click 640 284; type "s3cret pass"
key Return
pause 5
alive
step profile
click 1052 116; pause 4; step find-friends
back 3; step find-friends-left
click 1230 20; pause 3; step settings
back; step settings-left
click 154 775; pause 4; step feed
click 106 27; pause 4; step notifications
back 3; step notifications-left
# The feed's first hashtag chip.
click 37 64; pause 4; step hashtag
back 3; step hashtag-left
click 460 775; pause 3
click 800 700; pause 4; step photo-browser
# The comment count under the photo opens its details.
click 1088 763; pause 4; step photo-details
back 3; step photo-details-left
back 3; step photo-browser-left
alive
