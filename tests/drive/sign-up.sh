# drive: -s 1280x800 -f fake+--require-sign-in
# Signing up through the gate at start, for tests/drive/drive.sh at a
# 1280x800 screen, against the community fake that asks every start to sign
# in (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-up.sh
# A taken user name first (the service's message, the form kept), then a new one.
# shellcheck shell=bash disable=SC2154
pause 6
shot 01-gate
click 640 398            # Sign Up
pause 3
shot 02-sign-up
type "Bea"               # the name box has the focus
key Tab
type "ann"               # taken
key Tab
type "pw 1"
key Tab
type "bea@example.org"
key Return
pause 3
shot 03-name-taken
click 640 422            # the user name box
key ctrl+a
type "bea"
key Return
pause 4
alive
shot 04-signed-up
