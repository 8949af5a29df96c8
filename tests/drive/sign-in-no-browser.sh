# drive: -k
# Google's sign-in on a desktop whose opener finds no browser, for
# tests/drive/drive.sh (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/sign-in-no-browser.sh
# The drive's xdg-open is made to record the address and then fail as
# xdg-open does when no tool can open it (exit 3). The sign-in page asks for
# Google's page, which cannot open: the page says so under its form, and Google, Facebook
# and Microsoft take presses again at once, with nothing to cancel. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>%q\nexit 3\n' "$work/opened" >"$work/bin/xdg-open"
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
press gen_google --in LoginPage
expect error_signin_page_not_opened --role label --in LoginPage
expect_page HomePage LoginPage
shot 01-no-page
grep -q "/outside/oauth/Google/" "$work/opened" || { echo "Google's page was not asked for"; exit 1; }
expect_gone signin_finish_in_browser --role label --in LoginPage   # nothing waits
expect_gone gen_cancel --in LoginPage
for account in gen_google gen_facebook =Microsoft; do
  expect_gone "$account" --off --in LoginPage   # each takes presses
done
shot 02-sign-ins-free
