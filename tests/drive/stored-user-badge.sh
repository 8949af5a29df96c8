# drive: -s 1280x800 -k -x scripts/with-stored-user.sh
# A start with ann signed in by an earlier run, for tests/drive/drive.sh at a
# 1280x800 screen, against the community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/stored-user-badge.sh
# Reading the stored user asks for her unseen notifications at once: the
# bell's badge shows their count on the first page, long before the badge
# poll's first turn.
# shellcheck shell=bash
# shellcheck source=tests/drive/screen-wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen-wait.sh"
badge="232 52 78"                        # the badge's red behind its count
wait_colour 434 12 "$badge"
shot 01-badge-at-start
click 1122 776                           # Profile: her own, without signing in
wait_colour 40 85 "36 51 84"             # her picture at the fake
shot 02-own-profile
