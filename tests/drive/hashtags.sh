# drive: -s 1280x800 -- quorbel://photos?tag=summer
# The hashtag page and the tag list against the community fake, for
# tests/drive/drive.sh at a 1280x800 screen (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/hashtags.sh \
#       -- "quorbel://photos?tag=summer"
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/hashtags.sh \
#       -- "quorbel://tags?type=popular"
# The page the link opens (a hashtag's page, with the tag as its title, or
# the tag list); on a hashtag page its Recent tab, then the list scrolled
# under the pointer (the header folds away); on the tag list the wheel only
# scrolls it. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
if [[ "${args[*]}" == *"photos?tag="* ]]; then
  tag=${args[*]##*tag=}
  expect_page HashtagPage
  expect "=#$tag" --role label --in HashtagPage
  shot 01-opened
  press gen_recent --role "radio button" --in HashtagPage --at 0.2,0.5
  expect gen_recent --role "radio button" --in HashtagPage --checked
  shot 02-recent
  wheel_on "@list" --in HashtagPage down 6    # over the photos, off the tab bar
  expect_page HashtagPage
  shot 03-scrolled
else
  expect_page TagPage
  expect tags --role label --in TagPage
  shot 01-opened
  wheel_on "@list" --in TagPage down 6
  expect_page TagPage
  shot 03-scrolled
fi
