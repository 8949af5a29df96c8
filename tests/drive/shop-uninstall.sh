# drive: -s 1280x800 -- @photos/coffee.png
# The shop's grid following an install and an uninstall, for
# tests/drive/drive.sh -s 1280x800 against the community fake, whose shop
# serves the packages (run from the project folder, the photo as the
# program's argument):
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-uninstall.sh -- tests/photos/coffee.png
# The editor's Shop, the Neon glow card's popup, Install, the popup closed
# (the card says "Installed"), the popup again, More, Uninstall, closed (the
# card says "FREE" again). Each control is found in the accessibility tree
# and each step checks the pages it leads to (tests/drive/walk/steps.sh). Qt
# puts no popup menu in the accessibility tree, so Uninstall, the More
# menu's only entry, is chosen by the keys.
# shellcheck shell=bash disable=SC2154
expect_page Editor
press gen_shop --in Editor
expect_page ShopPage
expect "=Neon glow Stickers FREE" --in ShopPage
shot 01-grid
press "=Neon glow" --prefix --in ShopPage       # the Neon glow card
expect_page ShopPage ShopItemPopup
expect "=Neon glow" --role label --in ShopItemPopup
shot 02-popup
press gen_install --in ShopItemPopup
expect gen_installed --off --in ShopItemPopup   # installed: the button says so and is off
expect gen_more --in ShopItemPopup
expect_gone gen_install --in ShopItemPopup
shot 03-installed-popup
press gen_close --in ShopItemPopup
expect_page ShopPage
expect "=Neon glow Stickers Installed" --in ShopPage
shot 04-grid-installed
press "=Neon glow" --prefix --in ShopPage       # the card again
expect_page ShopPage ShopItemPopup
expect gen_installed --off --in ShopItemPopup   # installed: the button says so and is off
expect gen_more --in ShopItemPopup
expect_gone gen_install --in ShopItemPopup
shot 05-popup-again
press gen_more --in ShopItemPopup               # More (…): Uninstall
shot 06-more
key Down
key Return                                      # Uninstall
expect gen_install --in ShopItemPopup
expect_gone gen_more --in ShopItemPopup
shot 07-uninstalled-popup
press gen_close --in ShopItemPopup
expect_page ShopPage
expect "=Neon glow Stickers FREE" --in ShopPage
shot 08-grid-uninstalled
