# drive: -s 1280x800 -f fake+--fail-once,/settings=500 -- @photos/coffee.png
# The shop's Popular tab when the service's settings did not come at start
# (so nothing named the promoted packages), for tests/drive/drive.sh at a
# 1280x800 screen, started on a photo against the fake whose first settings
# answer fails (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS \
#       tests/drive/shop-popular-settings.sh -- tests/photos/coffee.png
# Popular shows its error bar; its Retry asks for the settings again and
# lists the packages they promote. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press gen_shop --in Editor
expect_page ShopPage
expect shop_tab_popular --role "check box" --in ShopPage --checked
expect error_service_failed --role label --in ShopPage   # the error bar under the tabs
expect gen_retry --in ShopPage
expect_gone "=Neon glow Stickers FREE" --in ShopPage
shot 01-popular-without-settings
press gen_retry --in ShopPage
expect "=Neon glow Stickers FREE" --in ShopPage   # the promoted packages
expect_gone gen_retry --in ShopPage
shot 02-popular-retried
