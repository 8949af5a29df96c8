# drive: -s 1280x800 -- @photos/coffee.png
# The shop while the service is out of reach, then back, for
# tests/drive/drive.sh at a 1280x800 screen, started on a photo against the
# community fake, which the scenario stops before the shop opens (run from
# the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/shop-offline.sh
# The editor's Shop button opens the shop on its Popular tab: it, the New
# tab and the Free tab each show the error bar. Then the fake starts again
# on its port; the Free tab's Retry brings the categories and bundles, and
# the other tabs their lists with them. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
fake_stop
expect_page Editor
press gen_shop --in Editor
expect_page ShopPage
expect shop_tab_popular --role "check box" --in ShopPage --checked
expect no_network --role label --in ShopPage
shot shop-offline-01-promoted
press gen_new --role "check box" --in ShopPage
expect gen_new --role "check box" --in ShopPage --checked
expect no_network --role label --in ShopPage
shot shop-offline-02-new
press shop_free --role "check box" --in ShopPage
expect shop_free --role "check box" --in ShopPage --checked
expect no_network --role label --in ShopPage
shot shop-offline-03-free
fake_start
press gen_retry --in ShopPage                 # the Free tab's Retry
expect_gone no_network --role label --in ShopPage
expect "=Starter" --in ShopPage             # a bundle and the categories
expect "=All frames" --in ShopPage
shot shop-offline-04-free-back
press gen_new --role "check box" --in ShopPage   # New, under the banners that came with the lists
expect gen_new --role "check box" --in ShopPage --checked
expect "=Neon glow" --in ShopPage
expect_gone no_network --role label --in ShopPage
shot shop-offline-05-new-back
press shop_tab_popular --role "check box" --in ShopPage
expect shop_tab_popular --role "check box" --in ShopPage --checked
expect "=Neon glow Stickers FREE" --in ShopPage
expect_gone no_network --role label --in ShopPage
shot shop-offline-06-promoted-back
