#!/usr/bin/env bash
# Configures and builds the project into build/ (or the folder given as $1).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
# The layering test reads the code model; CMake writes it when asked before it runs.
mkdir -p "$dir/.cmake/api/v1/query" && : > "$dir/.cmake/api/v1/query/codemodel-v2"
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
