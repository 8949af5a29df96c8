# drive: -s 1280x800 -- quorbel://search
# The search page against the community fake, for tests/drive/drive.sh at
# a 1280x800 screen (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/search.sh \
#       -- "quorbel://search"
# Two searches typed and entered (they go into the history), the All tab's
# cards, the Users tab with the history above, the Stickers tab; a photo of the
# All tab's photo card opened in the browser (and kept in the history), the
# Tags tab; then the sticker card's "See all" opened as a sticker page.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the cards are drawn by a
# delegate, so a photo of a card is pressed at a fraction of the card's box,
# and its "See All" by the button's name.
# shellcheck shell=bash disable=SC2154
expect_page SearchResultsPage
shot 01-opened
press gen_search --role text --in SearchResultsPage
type "sky"
key Return
expect "=sky" --role "list item" --in SearchResultsPage
key ctrl+a
type "sea"
key Return
expect "=sea" --role "list item" --in SearchResultsPage
press gen_All --role "radio button" --in SearchResultsPage
expect gen_All --role "radio button" --in SearchResultsPage --checked
expect %1 --in SearchResultsPage
shot 02-all
press search_by_user --role "radio button" --in SearchResultsPage
expect search_by_user --role "radio button" --in SearchResultsPage --checked
expect_page SearchResultsPage
shot 03-users
press gen_stickers --role "radio button" --in SearchResultsPage
expect gen_stickers --role "radio button" --in SearchResultsPage --checked
expect_page SearchResultsPage
shot 04-stickers
press gen_All --role "radio button" --in SearchResultsPage
expect gen_All --role "radio button" --in SearchResultsPage --checked
press %1 --in SearchResultsPage --at 0.5,0.58   # the second photo of the first card, the photo card
expect_page PhotoBrowserPopup
shot 05-browser
key Escape
expect_page SearchResultsPage
press search_by_tag --role "radio button" --in SearchResultsPage
expect search_by_tag --role "radio button" --in SearchResultsPage --checked
expect_page SearchResultsPage
shot 06-tags
press gen_All --role "radio button" --in SearchResultsPage
expect gen_All --role "radio button" --in SearchResultsPage --checked
press gen_see_all --nth 1 --in SearchResultsPage   # the sticker card's "See All", the second card's
expect_page StickerPage
expect "=Stickers: sea" --role label --in StickerPage
shot 07-sticker-page
