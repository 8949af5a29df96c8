# drive: -s 1280x800
# SIGTERM (a log-out or shut-down) while the Microsoft account's sign-in web
# page is open over the home page's Profile tab, for tests/drive/drive.sh
# at 1280x800 against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-in-web-page-term.sh
# The page's authorization address is pointed at the fake, so the web view
# loads nothing from outside this machine. The program ends with status 0,
# and its log holds no word of a web page outliving its profile. (The web
# view draws through OpenGL, which the screenshots of Xvfb show black.)
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
python3 - "$work/qhome/local/settings/QuorbelContainer.json" "$QUORBEL_API_BASE/authorize" <<'PY'
import json, os, sys
path, address = sys.argv[1], sys.argv[2]
# The settings file's own shape: a version and the entries under "values".
settings = json.load(open(path)) if os.path.exists(path) else {"version": 1, "values": {}}
settings.setdefault("values", {})["Outside.Live.AuthorizationEndPoint"] = {"type": "String", "value": address}
os.makedirs(os.path.dirname(path), exist_ok=True)
json.dump(settings, open(path, "w"))
PY
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
shot 01-sign-in
press "=Microsoft" --in LoginPage
expect_page HomePage LoginPage AuthorizationPagePopup
expect signin_finish_in_browser --role label --in LoginPage   # the sign-in page waits for the web page
shot 02-web-page
# The web engine says so on its first page (within the steps' 20 s).
for _ in $(seq 100); do grep -q "qt.webenginecontext" "$work/stderr.log" && break; sleep 0.2; done
grep -q "qt.webenginecontext" "$work/stderr.log" || { echo "no web page was opened"; exit 1; }
program_end
((program_status == 0)) || { echo "the program ended with status $program_status"; exit 1; }
if grep -q "Release of profile requested" "$work/stderr.log"; then
  echo "the web page outlived its profile"
  exit 1
fi
