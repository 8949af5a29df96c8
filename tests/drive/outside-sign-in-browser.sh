# drive: -k -s 1280x800 -f hostile+--log-requests
# Google's sign-in in the user's own browser, for tests/drive/drive.sh at a
# 1280x800 screen (run from the project folder):
#   HOSTILE_PERIOD=100000 tests/drive/drive.sh -o SHOTS tests/drive/outside-sign-in-browser.sh
# The fake runs behind the drive's logging proxy (tests/drive/hostile-proxy.py),
# which keeps passing everything on for a period that long and writes every
# request's whole address to its log; the outside services' requests all go
# through it (the community's, once its settings name the fake's own address,
# go to the fake, whose log names their paths). The drive's xdg-open only records the
# page it is asked to open; the scenario is the browser, with curl. While the
# sign-in page waits, the listener is sent a redirect with a forged state and,
# when the drive runs as root, the right redirect from another user id
# (setpriv): each is answered with a page that says it was refused, and the
# sign-in page goes on waiting. The browser then goes through Google's page
# (the fake's stand-in, which grants at once) to the program's redirect and
# is answered with a page that says the sign-in is done; the program shows
# @ann's profile. No outside token is in any address the proxy logged. The
# browser's pages are kept beside the shots (browser-*.html).
# shellcheck shell=bash disable=SC2154
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
press gen_google --in LoginPage
expect signin_finish_in_browser --role label --in LoginPage
for _ in $(seq 100); do grep -q "/outside/oauth/Google/AuthorizationEndPoint" "$work/opened" 2>/dev/null && break; sleep 0.1; done
google_page=$(grep "/outside/oauth/Google/AuthorizationEndPoint" "$work/opened" | tail -1)
[[ -n $google_page ]] || { echo "Google's page was not asked for"; exit 1; }
# The redirect address and the state the page carries, as a browser would
# come back with them.
read -r back_to state_sent < <(python3 -c '
import sys, urllib.parse
query = urllib.parse.parse_qs(urllib.parse.urlsplit(sys.argv[1]).query)
print(query["redirect_uri"][0], urllib.parse.quote(query["state"][0], safe=""))' "$google_page")
echo "the page asks to come back to $back_to"

# visit NAME [RUNNER...] ADDRESS: a GET as the browser sends it, following
# redirects; the page is kept as browser-NAME.html and its status printed.
visit() {
  local name=$1 answer; shift
  answer=$("$@" --silent --show-error --max-time 20 --location --output - --write-out '\n%{http_code}')
  printf '%s\n' "${answer%$'\n'*}" >"$shots/browser-$name.html"
  echo "${answer##*$'\n'}"
}
got=$(visit forged curl "$back_to?code=forged&state=someone-else")
echo "forged state: $got"
[[ $got == 400 ]] || { echo "the forged redirect was not refused"; exit 1; }
grep -qF "Quorbel refused this page: it does not belong to the sign-in Quorbel started." "$shots/browser-forged.html"
expect signin_finish_in_browser --role label --in LoginPage   # still waiting
shot 01-forged-state-refused
if [[ $(id -u) == 0 ]]; then
  got=$(visit other-user setpriv --reuid=65534 --regid=65534 --clear-groups curl "$back_to?code=forged&state=$state_sent")
  echo "another user id with the right state: $got"
  [[ $got == 403 ]] || { echo "another user's redirect was not refused"; exit 1; }
  grep -qF "it was not opened by the user of this computer who is signing in" "$shots/browser-other-user.html"
  expect signin_finish_in_browser --role label --in LoginPage
  shot 02-other-user-refused
else
  echo "not root: no second user id to send the redirect from"
fi

got=$(visit done curl "$google_page")
echo "the real redirect: $got"
[[ $got == 200 ]] || { echo "the browser's redirect was not answered"; exit 1; }
grep -qF "Signed in. You can close this page and go back to Quorbel." "$shots/browser-done.html"
expect_page HomePage ProfilePageNew
expect "=@ann" --role label --in ProfilePageNew
shot 03-signed-in
# The logs: Google's user record and the community sign-in went out, and no
# address the proxy passed on held a token the stand-in issued.
grep -E "GET /outside/google/oauth2/v1/userinfo" "$work/proxy.log"
asked POST /users/signin.json
if grep -E "stand-in-[0-9]" "$work/proxy.log"; then echo "a token went in an address"; exit 1; fi
echo "no token in $(wc -l <"$work/proxy.log") logged addresses"
