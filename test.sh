#!/usr/bin/env bash
# Sets up, builds and runs every test; exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)

scripts/build.sh build
status=0
(cd build && ctest --output-on-failure --timeout 600 -j "$jobs") || status=1
# Which instruction levels the effects engine's tests ran on this machine
# (the AVX-512 forms run only where the processor has them), from the records
# their runs left; it fails where a level the processor has left none.
build/effects-engine/tools/filterwerk_isa_levels --levels-run build/effects-engine/levels-run || status=1

# The engines take outside pixel buffers: their robustness tests also run
# under AddressSanitizer and UndefinedBehaviorSanitizer.
scripts/build.sh build-sanitize -DQUORBEL_ENGINES_ONLY=ON -DQUORBEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
if [ -n "$(cd build-sanitize && ctest -N -L robustness | grep -E '^ +Test +#')" ]; then
  (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure --timeout 900 -j "$jobs" -L robustness) || status=1
fi
exit $status
