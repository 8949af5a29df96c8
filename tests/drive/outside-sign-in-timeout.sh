# drive: -k -s 1280x800 -x tests/drive/with-sign-in-wait.sh
# Google's sign-in in the user's own browser, which never comes back, for
# tests/drive/drive.sh at a 1280x800 screen (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/outside-sign-in-timeout.sh
# The program waits 5 seconds for the browser (tests/drive/with-sign-in-wait.sh
# stores that), the drive's xdg-open only records the page. The sign-in page
# waits, then says that the sign-in waited too long and was stopped; the
# listener is gone (a browser that comes late finds nobody), and Google takes
# a press again.
# shellcheck shell=bash disable=SC2154
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
press gen_google --in LoginPage
expect signin_finish_in_browser --role label --in LoginPage
shot 01-waiting
google_page=$(grep "/outside/oauth/Google/AuthorizationEndPoint" "$work/opened" | tail -1)
[[ -n $google_page ]] || { echo "Google's page was not asked for"; exit 1; }
back_to=$(python3 -c '
import sys, urllib.parse
print(urllib.parse.parse_qs(urllib.parse.urlsplit(sys.argv[1]).query)["redirect_uri"][0])' "$google_page")
expect error_signin_timed_out --role label --in LoginPage
expect_gone signin_finish_in_browser --role label --in LoginPage
shot 02-timed-out
if curl --silent --max-time 5 --output /dev/null "$back_to"; then echo "the listener still answers"; exit 1; fi
echo "the listener at $back_to is gone"
expect_gone gen_google --off --in LoginPage   # takes a press again
