# drive: -s 1280x800
# The home page for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 against the community fake (run from the project folder): the
# Explore tab once its photos have come in (its list's rows in the
# accessibility tree, tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
expect "@list item" --nth 1 --in ActionableExplorePage
pause 2   # the photos' pictures drawn once their rows stand
shot home
