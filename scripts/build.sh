#!/usr/bin/env bash
# Configures and builds the project into build/ (or the folder given as $1);
# further arguments go to CMake's configure step. QUORBEL_BUILD_TARGETS, when
# set, builds only those targets (and what they need).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
# The layering test reads the code model; CMake writes it when asked before it runs.
mkdir -p "$dir/.cmake/api/v1/query" && : > "$dir/.cmake/api/v1/query/codemodel-v2"
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086 # the targets are a list of words
cmake --build "$dir" --parallel "$(nproc)" ${QUORBEL_BUILD_TARGETS:+--target $QUORBEL_BUILD_TARGETS}
