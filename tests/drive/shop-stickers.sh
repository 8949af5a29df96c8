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
# picked from it onto the picture. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the stickers, drawn with no name, are the
# items of the chooser's last list (its grid).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
photo=$photos/coffee.png
chooser=EditionDetailsChooser
expect_page Editor
press gen_stickers --in Editor
expect_page $chooser
shot 01-chooser
press "=Circle Faces" --role "list item" --in $chooser   # not yet installed
expect "=Circle Faces" --role label --in $chooser
expect gen_install --in $chooser
shot 02-placeholder
press gen_install --in $chooser
expect_gone gen_install --in $chooser
expect %-1 --in $chooser
shot 03-installed-strip   # the tile moved next to Discover with the package's icon
press %-1 --in $chooser                        # the face of circles
expect "=Add (1)" --in $chooser
press %-1 --nth 1 --in $chooser                # the badge (the picks' row has pushed the grid down)
expect "=Add (2)" --in $chooser
shot 04-two-picked
press "=Add (2)" --in $chooser
expect_page AddPage
shot 05-on-picture
press gen_done --in AddPage                    # the stickers into the picture
expect_page Editor
expect gen_undo --in Editor
shot 06-done
press gen_stickers --in Editor
expect_page $chooser
expect gen_recent --role "list item" --in $chooser
shot 07-recent-strip
press gen_recent --role "list item" --in $chooser
expect %-1 --nth 1 --in $chooser               # the two picks
shot 08-recent
press "=Circle Faces" --role "list item" --in $chooser
press %-1 --nth 2 --in $chooser                # the sticker holding an image element
press "=Add (1)" --in $chooser
expect_page AddPage MessagePopup               # the add page, and the message over it for a moment
expect sticker_could_not_be_drawn --role label --in MessagePopup
shot 09-cannot-draw
expect_page AddPage
# The program closed and started anew on the same home folder: the picks
# are still the Recent category's.
terminate_and_restart "$photo"
expect_page Editor                             # the restored session's editor
press gen_stickers --in Editor
expect_page $chooser
shot 10-restarted-strip
press gen_recent --role "list item" --in $chooser
expect %-1 --nth 1 --in $chooser
shot 11-restarted-recent
press %-1 --nth 1 --in $chooser                # the badge from Recent
press "=Add (1)" --in $chooser
expect_page AddPage
shot 12-recent-on-picture
