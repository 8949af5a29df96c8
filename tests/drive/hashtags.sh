# drive: -s 1280x800 -- quorbel://photos?tag=summer
# The hashtag page and the tag list against the community fake, for
# tests/drive/drive.sh at a 1280x800 screen (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/hashtags.sh \
#       -- "quorbel://photos?tag=summer"
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/hashtags.sh \
#       -- "quorbel://tags?type=popular"
# The page the link opens; on a hashtag page its Recent tab, then the list
# scrolled under the pointer (the header folds away); on the tag list the
# same spots only scroll it.
# shellcheck shell=bash disable=SC2154
pause 6
alive
shot 01-opened
click 652 631            # Recent (the tab bar of a hashtag page)
pause 3
shot 02-recent
xdotool mousemove --window "$win" 640 720   # over the photos, off the tab bar
wheel down 6
pause 2
shot 03-scrolled
