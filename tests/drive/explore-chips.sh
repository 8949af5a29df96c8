# drive: -k
# Explore's hashtag chips, signed in as the fake's "ann", for
# tests/drive/drive.sh (run from the project folder) against the community
# fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/explore-chips.sh
# Each of the fake's eight chips, clicked, opens its hashtag page titled by
# the chip, and the window's back arrow comes back to Explore. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$project/tests/drive/sign-in-ann.sh"
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
for tag in sunset "street art" dogs portrait neon forest beach retro; do
  press "=#$tag" --in ActionableExplorePage
  expect_page HashtagPage
  expect "=#$tag" --role label --in HashtagPage
  shot "chip-${tag// /-}"
  press gen_go_back
  expect_page HomePage ActionableExplorePage
done
