#!/usr/bin/env bash
# The suppression check passes entries that name only outside libraries and
# fails, naming the entry and what it matches, on one that matches a function
# of the build, the path of a file the build made, or a source file of the
# project, with the sanitizers' anchors and wildcards.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)
check=$scripts/check-suppressions.sh
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
failures=0
expect() { # expect STATUS PATTERN ENTRY: runs the check on a file holding ENTRY
  local want=$1 pattern=$2 out status
  printf '# a comment: leak:Make\n\n%s\n' "$3" >"$build/entries.txt"
  out=$("$check" "$build" "$build/entries.txt" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: $3: wanted status $want and /$pattern/, got $status:"; echo "$out"
    failures=$((failures + 1))
  fi
}

mkdir -p "$build/fixture"
printf 'namespace Quorbel { struct Fixture { static int Make(int); }; int Fixture::Make(int n) { return n; } }\n' >"$build/fixture.cpp"
c++ -c "$build/fixture.cpp" -o "$build/fixture/fixture.o" || { echo "FAIL: no compiler for the fixture"; exit 1; }
printf '\177ELF' >"$build/fixture/quorbel_fixture"
chmod +x "$build/fixture/quorbel_fixture"

expect 0 '^$' 'leak:libfontconfig.so'
expect 0 '^$' 'leak:^Fixture::Make'
expect 0 '^$' 'leak:Make(long)$'
expect 1 'entries.txt:3: leak:Fixture::Make matches Quorbel::Fixture::Make\(int\)$' 'leak:Fixture::Make'
expect 1 'matches Quorbel::Fixture::Make\(int\)$' 'leak:^Quorbel::*::Make(int)$'
expect 1 'leak:quorbel_fix matches .*/fixture/quorbel_fixture$' 'leak:quorbel_fix'
expect 1 'matches scripts/check-suppressions.sh$' 'leak:check-suppressions'
expect 1 "matches $scripts/check-suppressions.sh\$" 'leak:check-suppressions'
expect 1 'matches [.][.]/scripts/check-suppressions.sh$' 'leak:^../scripts/check-supp'
expect 1 'entries.txt:3: no pattern' 'leak:'

exit $((failures > 0))
