# drive: -s 1280x800 -k -f fake+--require-sign-in
# The sign-in gate over the window at start, for tests/drive/drive.sh at
# a 1280x800 screen, against the community fake that asks every start to
# sign in (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-in-gate.sh
# -k keeps the sign-in in the drive's own secret service. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page LoginPage
shot 01-gate
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
key Return
expect_page HomePage ActionableExplorePage   # the gate gone, the page it covered
shot 02-signed-in
