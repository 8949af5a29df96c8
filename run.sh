#!/usr/bin/env bash
# Sets up, builds and starts Quorbel. Usage: ./run.sh [PICTURE]
#
# With no service named (QUORBEL_API_BASE unset) the program runs against the
# bundled stand-in of the community service, started here on 127.0.0.1 and
# ended with the program; sign in there as "ann" with the password
# "s3cret pass". QUORBEL_API_BASE=https://... ./run.sh names a real service.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build
if [[ -n ${QUORBEL_API_BASE:-} ]]; then
  exec build/app/quorbel "$@"
fi
address=$(mktemp)
build/api/quorbel_fake_service >"$address" 2>/dev/null &
stand_in=$!
# The stand-in is this script's own child until it is waited for, so its
# number cannot pass to another process before the kill.
trap 'kill "$stand_in" 2>/dev/null; wait "$stand_in" 2>/dev/null; rm -f "$address"' EXIT
for _ in $(seq 600); do
  [[ -s $address ]] && break
  kill -0 "$stand_in" 2>/dev/null || break
  sleep 0.1
done
base=$(head -1 "$address")
[[ -n $base ]] || { echo "run.sh: the stand-in of the community service did not start" >&2; exit 1; }
export QUORBEL_API_BASE=${base%/} QUORBEL_STATIC_BASE=$base QUORBEL_OUTSIDE_BASE=${base%/}/outside/
echo "run.sh: no service named (QUORBEL_API_BASE), so Quorbel runs against the local stand-in at $QUORBEL_API_BASE;" \
  "sign in as ann with the password \"s3cret pass\"" >&2
build/app/quorbel "$@"
