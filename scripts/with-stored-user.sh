#!/usr/bin/env bash
# Runs the program with ann stored in its QUORBEL_HOME as signed in by an
# earlier run, her key still in the user file as an older run kept it (the
# program moves it to the keyring on reading). tests/drive/drive.sh, which
# starts the program in a fresh QUORBEL_HOME, runs it through this script
# with -x, naming the program in QUORBEL_PROGRAM:
#   tests/drive/drive.sh -k -x scripts/with-stored-user.sh ...
# The program runs in this process (exec), so drive.sh finds its window.
set -euo pipefail
: "${QUORBEL_HOME:?the home folder of the program}"
program=${QUORBEL_PROGRAM:?the program to run (build/app/quorbel)}
mkdir -p "$QUORBEL_HOME/local/QBuser_data"
cat >"$QUORBEL_HOME/local/QBuser_data/user.json" <<JSON
{"id": "u-ann", "username": "ann", "name": "Ann Lee", "provider": "site", "key": "key-ann-0001"}
JSON
exec "$program" "$@"
