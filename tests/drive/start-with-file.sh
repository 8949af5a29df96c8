# drive: -f offline -- @photos/coffee.png
# A start with a file as the program's argument, for tests/drive/drive.sh
# (tests/drive/drive.sh -o SHOTS tests/drive/start-with-file.sh -- FILE):
# a picture opens in the editor, the picture's middle at the canvas's; a file
# that holds none (the hostile files of tests/drive/hostile-pictures.py, given
# this way) leaves the home page with a message that names the file and says
# why, which then goes by itself. Whether the file holds a picture is asked
# of ImageMagick's identify. Each page and message is found in the
# accessibility tree (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
file=${args[0]:?start-with-file.sh: the file to start with}
if identify "$file" >/dev/null 2>&1; then
  expect_page Editor
  expect effects --in Editor
  middle=$(convert "$file" -auto-orient -gravity center -crop 1x1+0+0 +repage -depth 8 \
             -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:)
  expect_colour "#Editor" "$middle" --near 40 --in Editor
  shot 01-start
else
  expect_page HomePage ActionableExplorePage MessagePopup
  expect "=${file##*/}" --prefix --role label --in MessagePopup   # names the file, then why
  shot 01-start
  expect_page HomePage ActionableExplorePage   # the message goes by itself
  shot 02-start
fi
alive
