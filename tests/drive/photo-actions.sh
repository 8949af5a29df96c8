# drive: -s 1280x800 -f offline
# The browser's more-actions menu and the report popup, for
# tests/drive/drive.sh with the browser's drive program in place of the
# program (set up as in photo-browser.sh):
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-actions.sh
# Photo 3 is someone else's public photo: the menu offers repost, add to a
# collection, report and copy link. Report shows the three categories, the
# intellectual-property one its sub-categories, and "This is My Image" the
# copyright claim form. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh); Qt puts
# no popup menu in the tree, so Report, the menu's third entry, is chosen by
# the keys.
# shellcheck shell=bash disable=SC2154
browser=(HomePage PopupControl PhotoBrowserPopup)
expect_page HomePage PopupControl
press %0 --nth 3 --in PopupControl       # photo 3 of the first row
expect_page "${browser[@]}"
expect "=Like 13" --in PhotoBrowserPopup
shot 01-browser
press "=More" --in PhotoBrowserPopup     # the more-actions button
sleep 0.5                                # the menu's first paint, which the tree cannot tell
shot 02-more-menu
key Down
key Down
key Down
key Return
expect_page "${browser[@]}" ReportImagePopup
expect msg_violates_intelectual_prop --in ReportImagePopup
shot 03-report-categories
press msg_violates_intelectual_prop --in ReportImagePopup
expect msg_my_image --in ReportImagePopup
shot 04-report-sub-categories
press msg_my_image --in ReportImagePopup
expect msg_report_dmca_head --role label --in ReportImagePopup
expect_page "${browser[@]}" ReportImagePopup
shot 05-claim-form
