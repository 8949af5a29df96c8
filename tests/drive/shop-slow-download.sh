# drive: -s 1280x800 -- @photos/coffee.png
# A slow package's download, its progress and its Cancel, for
# tests/drive/drive.sh -s 1280x800 against the community fake, whose
# "Slow Stars" package trickles in a byte a millisecond (run from the project
# folder, started on a photo):
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-slow-download.sh -- tests/photos/coffee.png
# In the editor's stickers chooser: the Slow Stars placeholder, Install, the
# progress twice, Cancel. Then, back on the home page, the package's link
# handed to the running program opens the shop's item popup: Install, the
# progress twice, Cancel. After each Cancel the files of the drive's QUORBEL_HOME are
# compared with those before the Install: the package cache and the
# temporary folder hold nothing new, or the scenario fails. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
files() { (cd "$work/qhome" && find . -type f | sort); }
compare() {
  local after cache temp
  after=$(files)
  echo "new files after $1:"; comm -13 <(echo "$before") <(echo "$after") | sed 's/^/  /'
  # A folder that does not exist holds nothing (find says so on its status).
  cache=$({ find "$work/qhome/local/shopresourcesQB" -type f 2>/dev/null || true; } | wc -l)
  temp=$({ find "$work/qhome/temp" "$work/qhome/local/Temp" -path "*/Cache/ImageQB" -prune -o -type f -print 2>/dev/null ||
           true; } | wc -l)
  echo "package cache: $cache files; temp folder outside its picture cache: $temp files"
  ((cache == 0 && temp == 0)) || { echo "the cancelled download left files behind"; return 1; }
}
expect_page Editor
press gen_stickers --in Editor
expect_page EditionDetailsChooser
press "=Slow Stars" --role "list item" --in EditionDetailsChooser   # not installed
expect "=Slow Stars" --role label --in EditionDetailsChooser
shot 00-chooser-placeholder
before=$(files)
press gen_install --in EditionDetailsChooser
expect gen_cancel --in EditionDetailsChooser      # Cancel where Install stood
expect_gone gen_install --in EditionDetailsChooser
shot 01-chooser-progress
expect "=· 5%" --suffix --role label --in EditionDetailsChooser --timeout 60
shot 02-chooser-progress-later
press gen_cancel --in EditionDetailsChooser
expect gen_install --in EditionDetailsChooser     # Install again, the download gone
expect_page EditionDetailsChooser
shot 03-chooser-cancelled
compare "the chooser's Cancel"

press gen_close --in EditionDetailsChooser
expect_page Editor
press gen_close --in Editor                       # the home page, where a link opens over it
expect_page HomePage ActionableExplorePage
second "quorbel://shop?id=slow-stars"             # the package's link, handed to the running program
expect_page HomePage ActionableExplorePage ShopItemPopup
expect "=Slow Stars" --role label --in ShopItemPopup
shot 04-popup
before=$(files)
press gen_install --in ShopItemPopup
expect gen_cancel --in ShopItemPopup              # Cancel beside the progress
expect msg_downloading --off --in ShopItemPopup   # the spinning state button, named and off
shot 05-popup-progress
expect "=· 5%" --suffix --role label --in ShopItemPopup --timeout 60
shot 06-popup-progress-later
press gen_cancel --in ShopItemPopup
expect gen_install --in ShopItemPopup
expect_gone gen_cancel --in ShopItemPopup
shot 07-popup-cancelled
compare "the popup's Cancel"
