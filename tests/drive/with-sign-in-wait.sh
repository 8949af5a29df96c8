#!/usr/bin/env bash
# Runs the program with a browser sign-in that waits SIGN_IN_WAIT seconds (5)
# for the browser to come back, stored first in its QUORBEL_HOME's local
# settings ("Outside.SignInWait"). tests/drive/drive.sh runs it in the
# program's place with -x, naming the program in QUORBEL_PROGRAM:
#   tests/drive/drive.sh -x tests/drive/with-sign-in-wait.sh ...
# The program runs in this process (exec), so drive.sh finds its window.
set -euo pipefail
: "${QUORBEL_HOME:?the home folder of the program}"
program=${QUORBEL_PROGRAM:?the program to run (build/app/quorbel)}
mkdir -p "$QUORBEL_HOME/local/settings"
cat >"$QUORBEL_HOME/local/settings/QuorbelContainer.json" <<JSON
{"version": 1, "values": {
  "Outside.SignInWait": {"type": "Int32", "value": ${SIGN_IN_WAIT:-5}}}}
JSON
exec "$program" "$@"
