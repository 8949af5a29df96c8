# drive: -s 1280x800 -- @photos/coffee.png
# A slow package's download, its progress and its Cancel, for
# tests/drive/drive.sh -s 1280x800 against the community fake, whose
# "Slow Stars" package trickles in a byte a millisecond (run from the project
# folder). Two runs:
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-slow-download.sh -- tests/photos/coffee.png
#   tests/drive/drive.sh -s 1280x800 tests/drive/shop-slow-download.sh -- "quorbel://shop?id=slow-stars"
# Started on the photo, in the stickers chooser: the Slow Stars placeholder,
# Install, the progress twice, Cancel. Started on the package's link, in the
# shop's item popup: Install, the progress twice, Cancel. After each Cancel
# the files of the drive's QUORBEL_HOME are compared with those before the
# Install: the package cache and the temporary folder hold nothing new.
# shellcheck shell=bash disable=SC2154
files() { (cd "$work/qhome" && find . -type f | sort); }
compare() {
  local after; after=$(files)
  echo "new files after $1:"; comm -13 <(echo "$before") <(echo "$after") | sed 's/^/  /'
  echo "package cache: $(find "$work/qhome/local/shopresourcesQB" -type f 2>/dev/null | wc -l) files;" \
       "temp folder outside its picture cache: $(find "$work/qhome/temp" "$work/qhome/local/Temp" -path "*/Cache/ImageQB" -prune -o -type f -print 2>/dev/null | wc -l) files"
}
if [[ ${1:-} != quorbel://* ]]; then
  pause 5
  click 807 769             # Stickers
  pause 4
  click 473 105             # Slow Stars, not installed
  pause 2
  before=$(files)
  click 1226 198            # Install
  pause 3
  shot 01-chooser-progress
  pause 4
  shot 02-chooser-progress-later
  click 1226 198            # Cancel, where Install stood
  pause 2
  alive
  shot 03-chooser-cancelled
  compare "the chooser's Cancel"
else
  pause 5
  shot 04-popup
  before=$(files)
  click 639 379             # Install
  pause 3
  shot 05-popup-progress
  pause 4
  shot 06-popup-progress-later
  click 797 417             # Cancel, beside the progress
  pause 2
  alive
  shot 07-popup-cancelled
  compare "the popup's Cancel"
fi
