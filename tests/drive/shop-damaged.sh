# drive: -s 1280x800 -- @photos/coffee.png
# An installed shop package damaged on the disk, for tests/drive/drive.sh
# -s 1280x800 against the community fake, whose shop serves the packages
# (run from the project folder, the photo as the program's argument):
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-damaged.sh -- tests/photos/coffee.png
# The editor's Shop, the Neon glow card's popup, Install; the program ended,
# seeded random bytes written over the middle third of the package file in the
# program's folder, the program started again on the same home; Stickers and
# the Neon glow category: its tiles do not read, and the message says that
# the package is damaged and can be installed again; the Shop's card no
# longer says Installed, its popup says the package is damaged and installs
# it again; Stickers shows the package's tiles. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
photo=$photos/coffee.png
chooser=EditionDetailsChooser
expect_page Editor
press gen_shop --in Editor
expect_page ShopPage
press "=Neon glow" --prefix --in ShopPage
expect_page ShopPage ShopItemPopup
press gen_install --in ShopItemPopup
expect gen_installed --off --in ShopItemPopup
shot 01-installed-popup
press gen_close --in ShopItemPopup
expect_page ShopPage
expect "=Neon glow Stickers Installed" --in ShopPage

program_end
packages=$(find "$work/qhome" -path '*shopresourcesQB*' -name '*.chxx')
[[ $(wc -l <<<"$packages") == 1 && -s $packages ]] || { echo "no one package file: $packages"; exit 1; }
python3 - "$packages" <<'PY'
import os, random, sys
path = sys.argv[1]
size = os.path.getsize(path)
with open(path, "r+b") as package:
    package.seek(size // 3)
    package.write(random.Random(125).randbytes(size // 3))
print("damaged", path, "bytes", size // 3, "to", 2 * size // 3, "of", size)
PY
program_start "$photo"

expect_page Editor
press gen_stickers --in Editor
expect_page $chooser
press "=Neon glow" --role "list item" --in $chooser
expect_page $chooser MessagePopup
expect "=The package" --prefix --role label --in MessagePopup
shot 02-chooser-damaged
press gen_close --in MessagePopup
expect_page $chooser
shot 03-chooser-after-message
key Escape
expect_page Editor
press gen_shop --in Editor
expect_page ShopPage
expect "=Neon glow Stickers FREE" --in ShopPage
shot 04-grid-not-installed
press "=Neon glow" --prefix --in ShopPage
expect_page ShopPage ShopItemPopup
expect shop_package_damaged_install --in ShopItemPopup
shot 05-popup-damaged
press shop_package_damaged_install --in ShopItemPopup
expect gen_installed --off --in ShopItemPopup
shot 06-installed-again
press gen_close --in ShopItemPopup
expect_page ShopPage
expect "=Neon glow Stickers Installed" --in ShopPage
key Escape
expect_page Editor
press gen_stickers --in Editor
expect_page $chooser
press "=Neon glow" --role "list item" --in $chooser
expect %-1 --in $chooser
shot 07-chooser-whole
