# drive: -f env -- quorbel://shop?id=package_pins
# The shop item popup as a link opens it, for tests/drive/drive.sh with
# the program started on "quorbel://shop?id=package_pins" against the shop
# of tests/drive/shop-content.sh (see there): the previews, Install, the
# spinner, Installed, "More" and Uninstall. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh). Qt puts no popup menu in the accessibility
# tree, so Uninstall, the More menu's only entry, is chosen by the keys.
# shellcheck shell=bash
expect_page HomePage ActionableExplorePage ShopItemPopup
expect "=Pins & Patches" --role label --in ShopItemPopup
shot shop-popup-01-install
press gen_install --in ShopItemPopup
shot shop-popup-02-downloading
expect gen_installed --off --in ShopItemPopup    # installed: the button says so and is off
expect gen_more --in ShopItemPopup
expect_gone gen_install --in ShopItemPopup
shot shop-popup-03-installed
press gen_more --in ShopItemPopup
shot shop-popup-04-more
key Down
key Return                                       # Uninstall
expect gen_install --in ShopItemPopup
expect_gone gen_more --in ShopItemPopup
expect_page HomePage ActionableExplorePage ShopItemPopup
shot shop-popup-05-uninstalled
