#!/usr/bin/env bash
# Fails when a script, test or document of the project names a path outside
# the repository (scripts/check-outside-paths.py says which).
#
#   scripts/check-outside-paths.sh [ROOT]
#
# Prints FILE:LINE: PATH for each, and exits 1 when there is any.
set -euo pipefail
exec python3 "$(dirname "$0")/check-outside-paths.py" "$@"
