#!/usr/bin/env bash
# Runs the program with the online effects' local settings stored first in
# its QUORBEL_HOME: the service's address (QUORBEL_API_BASE, the community
# fake answers the effects too) and a token constant. tests/drive/drive.sh,
# which starts the program in a fresh QUORBEL_HOME, runs it through this
# script with -x, naming the program in QUORBEL_PROGRAM:
#   tests/drive/drive.sh -x scripts/with-magic-settings.sh ...
# The program runs in this process (exec), so drive.sh finds its window.
set -euo pipefail
: "${QUORBEL_HOME:?the program's home folder}" "${QUORBEL_API_BASE:?the service's address}"
program=${QUORBEL_PROGRAM:?the program to run (build/app/quorbel)}
mkdir -p "$QUORBEL_HOME/local/settings"
cat >"$QUORBEL_HOME/local/settings/QuorbelContainer.json" <<JSON
{"version": 1, "values": {
  "Magic.BaseAddress": {"type": "String", "value": "${QUORBEL_API_BASE%/}/"},
  "Magic.TokenConstant": {"type": "String", "value": "fake5"}}}
JSON
exec "$program" "$@"
