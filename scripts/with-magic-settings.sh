#!/usr/bin/env bash
# Runs the program with the online effects' local settings stored first in
# its QUORBEL_HOME: the service's address (QUORBEL_API_BASE, the community
# fake answers the effects too) and a token constant. For drive.sh, which
# starts build/app/quorbel in a fresh QUORBEL_HOME: link this script in a
# folder's app/quorbel and give drive.sh that folder with -b, e.g.
#   bin=$(mktemp -d)
#   mkdir -p $bin/app && ln -sf $PWD/scripts/with-magic-settings.sh $bin/app/quorbel
#   ln -sfn $PWD/build/assets $bin/assets
#   QUORBEL_PROGRAM=$PWD/build/app/quorbel tests/drive/drive.sh -b $bin ...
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
