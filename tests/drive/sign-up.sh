# drive: -s 1280x800 -k -f fake+--require-sign-in
# Signing up through the gate at start, for tests/drive/drive.sh at a
# 1280x800 screen, against the community fake that asks every start to sign
# in (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-up.sh
# A taken user name first (the service's message, the form kept), then a new
# one: Find Friends opens with its interests. -k keeps the new sign-in in
# the drive's own secret service.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page LoginPage
shot 01-gate
press btn_signup --in LoginPage
expect_page RegisterPage
shot 02-sign-up
press profile_txt_name --role text --in RegisterPage
type "Bea"
press profile_txt_login --role text --in RegisterPage
type "ann"               # taken
press onboarding_pass --role "password text" --in RegisterPage
type "pw 1"
press gen_email --role text --in RegisterPage
type "bea@example.org"
key Return
expect "=This user name is taken." --role label --in RegisterPage   # the fake's own words
expect_page RegisterPage
shot 03-name-taken
press profile_txt_login --role text --in RegisterPage
key ctrl+a
type "bea"
key Return
expect_page InterestsPage   # a new user picks interests first, over the whole window
expect find_artists_select_interests --role label --in InterestsPage
shot 04-signed-up
