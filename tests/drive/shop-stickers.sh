# drive: -s 1280x800 -- @photos/coffee.png
# A shop sticker package from the stickers chooser to the picture, for
# tests/drive/drive.sh -s 1280x800 against the community fake, whose shop
# serves the packages (run from the project folder, the photo as the
# program's argument):
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-stickers.sh -- tests/photos/coffee.png
# Stickers, the Circle Faces placeholder and its Install: the package's own
# category icon (red, where the shop's is blue) in the strip at once; its face
# of circles and its badge of a circle with text picked and added onto the
# picture; its sticker holding an image element, which reports that it could
# not be drawn; the Recent category with the picks, and again after the
# program is closed and started anew on the same home folder, the badge
# picked from it onto the picture.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
photo=${1:-$photos/coffee.png}
pause 5
click 833 741             # Stickers
pause 4
shot 01-chooser
click 401 105             # Circle Faces, not yet installed
pause 2
shot 02-placeholder
click 1226 198            # Install
pause 0.5
shot 03-installed-strip   # the tile moved next to Discover with the package's icon
click 66 236              # the face of circles
pause 1
click 188 357             # the badge (the picks' row has pushed the grid down)
pause 1
shot 04-two-picked
click 1235 52             # Add (2)
pause 5
alive
shot 05-on-picture
click 1230 57             # Done: the stickers into the picture
pause 4
alive
shot 06-done
click 833 741             # Stickers again
pause 4
shot 07-recent-strip
click 113 105             # Recent
pause 3
shot 08-recent
click 185 105             # Circle Faces
pause 3
click 309 236             # the sticker holding an image element
pause 1
click 1235 52             # Add (1)
for n in 1 2 3 4 5 6; do pause 0.5; shot 09-cannot-draw-$n; done
alive
# The program closed and started anew on the same home folder: the picks
# are still the Recent category's.
terminate_and_restart "$photo"
pause 10                  # the restored session's editor takes longer
click 833 761             # Stickers (the restarted window stands 20 px lower)
pause 4
shot 10-restarted-strip
click 113 105             # Recent
pause 3
shot 11-restarted-recent
click 188 236             # the badge from Recent
pause 1
click 1235 52             # Add (1)
pause 5
alive
shot 12-recent-on-picture
