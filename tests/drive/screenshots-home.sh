# drive: -s 1280x800
# The home page for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 against the community fake (run from the project folder): the
# Explore tab once its photos have come in.
# shellcheck shell=bash disable=SC2154
pause 8
alive
shot home
