# drive: -s 1280x800 -k -x scripts/with-stored-user.sh
# A start with ann signed in by an earlier run, for tests/drive/drive.sh at a
# 1280x800 screen, against the community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/stored-user-badge.sh
# Reading the stored user asks for her unseen notifications at once: the
# bell's badge shows their count (the fake's seven) on the first page, long
# before the badge poll's first turn (two minutes). Each control is found in
# the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
expect "=7" --role label --in HomePage       # the badge's count on the bell
shot 01-badge-at-start
press gen_profile --role "radio button" --in HomePage   # her own, without signing in
expect_page HomePage ProfilePageNew
expect "=Ann Lee" --role label --in ProfilePageNew
shot 02-own-profile
