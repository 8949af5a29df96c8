# drive: -W -s 1280x800 -f fake+--log-requests,--fail,/shop/=stall -- @photos/coffee.png
# The shop while the service takes every request of the shop and never
# answers, for tests/drive/drive.sh at a 1280x800 screen, started on a photo
# against the community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/shop-stalled-service.sh
# The editor's Shop button opens the shop on its Popular tab, which says at
# once that it is loading, and so do the New and Free tabs; once the
# transfer time-out has run (30 s), Popular says the service did not answer,
# with Retry. The fake then comes back healthy on its port, and Retry brings
# the packages. The scenario prints how long each state took to come. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
since() { echo "$(($(date +%s%3N) - opened)) ms"; }
expect_page Editor
opened=$(date +%s%3N)
press gen_shop --in Editor
expect_page ShopPage
expect gen_loading --in ShopPage --timeout 5          # Popular, before any answer
echo "shop: loading shown after $(since)"
expect_gone error_timed_out --prefix --in ShopPage
shot 01-popular-loading
press gen_new --role "check box" --in ShopPage
expect gen_new --role "check box" --in ShopPage --checked
expect gen_loading --in ShopPage --timeout 5
shot 02-new-loading
press shop_free --role "check box" --in ShopPage
expect shop_free --role "check box" --in ShopPage --checked
expect gen_loading --in ShopPage --timeout 5
shot 03-free-loading
press shop_tab_popular --role "check box" --in ShopPage
expect shop_tab_popular --role "check box" --in ShopPage --checked
expect error_timed_out --prefix --role label --in ShopPage --timeout 60
echo "shop: failure shown after $(since)"
expect_gone gen_loading --in ShopPage
expect gen_retry --in ShopPage
shot 04-popular-timed-out
fake_stop
fake_start
press gen_retry --in ShopPage
expect "=Neon glow Stickers FREE" --in ShopPage
expect_gone error_timed_out --prefix --role label --in ShopPage
shot 05-popular-back
