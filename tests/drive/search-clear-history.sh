# drive: -s 1280x800 -- quorbel://search
# Clearing the search page's history against the community fake, for
# tests/drive/drive.sh at a 1280x800 screen (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS \
#       tests/drive/search-clear-history.sh -- "quorbel://search"
# Two searches go into the history; Clear Search History asks first, and
# Cancel keeps both; asked again, OK empties it and searches the box's text
# anew, which is then the only entry. Each step checks the pages it leads
# to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page SearchResultsPage
press gen_search --role text --in SearchResultsPage
type "sky"
key Return
expect "=sky" --role "list item" --in SearchResultsPage
key ctrl+a
type "sea"
key Return
expect "=sea" --role "list item" --in SearchResultsPage
shot 01-history

press search_clear_history --in SearchResultsPage
expect_page SearchResultsPage ConfirmActionPopup
expect are_you_sure --role label --in ConfirmActionPopup
shot 02-asked
press gen_cancel --in ConfirmActionPopup
expect_page SearchResultsPage
expect "=sky" --role "list item" --in SearchResultsPage
expect "=sea" --role "list item" --in SearchResultsPage
shot 03-kept

press search_clear_history --in SearchResultsPage
expect_page SearchResultsPage ConfirmActionPopup
press gen_ok --in ConfirmActionPopup
expect_page SearchResultsPage
expect "=sea" --role "list item" --in SearchResultsPage
expect_gone "=sky" --role "list item" --in SearchResultsPage
shot 04-cleared
