#!/usr/bin/env bash
# Fails when the program's code includes a header of a floor above its own, or
# of a target its own does not stand on (scripts/check-layers.py says how).
#
#   scripts/check-layers.sh ROOT BUILD
set -euo pipefail
exec python3 "$(dirname "$0")/check-layers.py" "$@"
