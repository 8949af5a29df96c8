# drive: -f env -- @photos/coffee.png
# The shop as the editor's Shop button opens it, for tests/drive/drive.sh
# started on a photo against the shop of tests/drive/shop-home-content.sh
# (see there): the three tabs, a hot card's popup, a browse category and its
# back arrow, and the search with results. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash
expect_page Editor WhatsNewControl
press ^WhatsNewControl --at 0.75,0.9   # the "what's new" layer takes the first tap
expect_page Editor
press gen_shop --in Editor
expect_page ShopPage
expect shop_tab_popular --role "check box" --in ShopPage --checked
expect "=Pack 9 Photo pack FREE" --in ShopPage
shot shop-home-01-promoted
press gen_new --role "check box" --in ShopPage
expect gen_new --role "check box" --in ShopPage --checked
expect "=Hot this week" --role label --in ShopPage
shot shop-home-02-new
press "=Pack 0" --in ShopPage                          # the first hot tile
expect_page ShopPage ShopItemPopup
expect "=Pack 0" --role label --in ShopItemPopup
shot shop-home-03-popup
key Escape                                             # back closes the popup, the page stays
expect_page ShopPage
expect gen_new --role "check box" --in ShopPage --checked
press shop_free --role "check box" --in ShopPage
expect shop_free --role "check box" --in ShopPage --checked
expect "=Spring Bundle" --in ShopPage
shot shop-home-04-free
press "=Frames" --in ShopPage                          # the first browse category
expect_page ShopCategoryPage
expect "=Pack 0 Photo pack FREE" --in ShopCategoryPage
shot shop-home-05-category
press gen_go_back                                      # the window's back arrow
expect_page ShopPage
expect shop_free --role "check box" --in ShopPage --checked
shot shop-home-05b-back
press gen_search --role text --in ShopPage
type "Pack 1"
expect "=Pack 1 Photo pack FREE" --in ShopPage         # the results beside the entry
expect "=Pack 10 Photo pack FREE" --in ShopPage
expect_page ShopPage
shot shop-home-06-search
