# drive: -s 1280x800 -f offline
# The browser's more-actions menu and the report popup, for
# tests/drive/drive.sh with the browser's drive program in place of the
# program (set up as in photo-browser.sh):
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/photo-actions.sh
# Photo 3 is someone else's public photo: the menu offers repost, add to a
# collection, report and copy link. Report shows the three categories, the
# intellectual-property one its sub-categories, and "This is My Image" the
# copyright claim form.
# shellcheck shell=bash disable=SC2154
pause 4
alive
click 684 80             # photo 3 of the first row
pause 3
shot 01-browser
click 1230 28            # the more-actions button
pause 1
shot 02-more-menu
click 1165 93            # Report
pause 2
alive
shot 03-report-categories
click 523 452            # Violates Intellectual Property
pause 1
shot 04-report-sub-categories
click 487 391            # This is My Image
pause 1
shot 05-claim-form
