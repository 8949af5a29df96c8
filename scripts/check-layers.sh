#!/usr/bin/env bash
# Fails when the program's code includes a header of a floor above its own, or
# of a target its own does not stand on (scripts/check-layers.py says how).
#
#   scripts/check-layers.sh ROOT BUILD
#
# The code model is written only when it was asked for before CMake ran. A
# build folder's first configure asks for it too late, so when BUILD holds the
# question and no answer, it is configured once more (quietly), with the CMake
# that configured it.
set -euo pipefail
root=$1 build=${2:-}
if [ -n "$build" ] && [ -f "$build/CMakeCache.txt" ] &&
   ! compgen -G "$build/.cmake/api/v1/reply/index-*.json" > /dev/null; then
  cmake=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
  mkdir -p "$build/.cmake/api/v1/query" && : > "$build/.cmake/api/v1/query/codemodel-v2"
  if ! out=$("${cmake:-cmake}" -S "$root" -B "$build" 2>&1); then
    printf '%s\n' "$out"; echo "configuring $build again for its code model failed"; exit 1
  fi
fi
exec python3 "$(dirname "$0")/check-layers.py" "$@"
