# drive: -s 1280x800 -- quorbel://users
# The top users' page opened by a "quorbel://users" link, for
# tests/drive/drive.sh at a 1280x800 screen, against the community fake:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/artists.sh -- quorbel://users
# The page and its list checked in the accessibility tree (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page ArtistPage
expect social_top_users --role label --in ArtistPage
expect "@list item" --nth 1 --in ArtistPage
shot 01-top-users
