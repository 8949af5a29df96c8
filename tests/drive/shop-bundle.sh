# drive: -f env
# The bundle page as a restored session reopens it, for
# tests/drive/drive.sh against the shop of tests/drive/shop-content.sh
# (see there): the first run ends (SIGTERM saves its session), its saved root
# frame is set to the bundle page with the short record, and the program
# starts again; then Install, Downloading…, Installed and a package's popup.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
program_end
python3 - "$work/qhome/local/_sessionStateQB.xml" <<'PY'
import html, json, re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
state = {"back": [{"page": "HomePage", "parameter": {"type": "string", "value": ""}}],
         "current": {"page": "ShopBundlePage", "parameter": {"type": "map", "value": {"ShopBundle": {"type": "map", "value": {
             "bundle_uid": {"type": "string", "value": "spring"}, "description": {"type": "string", "value": ""},
             "id": {"type": "string", "value": "b1"}, "name": {"type": "string", "value": "Spring Bundle"},
             "photo": {"type": "string", "value": ""}}}}}},
         "format": "quorbel-frame-navigation", "forward": [], "version": 1}
value = html.escape(json.dumps(state, separators=(",", ":")), quote=True)
pattern = r'(<n1:Key>RootFrame</n1:Key>\s*<n1:Value[^>]*>\s*<n1:KeyValueOfstringanyType>\s*<n1:Key>Navigation</n1:Key>\s*<n1:Value i:type="xsd:string">)(.*?)(</n1:Value>)'
text, count = re.subn(pattern, lambda m: m.group(1) + value + m.group(3), text, count=1, flags=re.S)
assert count == 1, "no root frame in the saved session"
open(path, "w", encoding="utf-8").write(text)
PY
program_start
expect_page ShopBundlePage
expect "=Spring Bundle" --role label --in ShopBundlePage
shot shop-bundle-01-install
press gen_install --in ShopBundlePage
shot shop-bundle-02-downloading
expect msg_downloading --off --in ShopBundlePage
expect_gone msg_downloading --in ShopBundlePage   # installed: the button goes once the three have come
expect_gone gen_install --in ShopBundlePage
shot shop-bundle-03-installed
press "=Pins & Patches" --prefix --in ShopBundlePage   # a package of the bundle
expect_page ShopBundlePage ShopItemPopup
expect "=Pins & Patches" --role label --in ShopItemPopup
expect gen_more --in ShopItemPopup                     # installed with the bundle
shot shop-bundle-04-popup
