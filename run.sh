#!/usr/bin/env bash
# Sets up, builds and starts Quorbel. Usage: ./run.sh [PICTURE]
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build
exec build/app/quorbel "$@"
