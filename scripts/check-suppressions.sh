#!/usr/bin/env bash
# Checks that no entry of the sanitizer suppression files can match a frame
# of the project's own code, so that a suppression meant for a library under
# the program never hides a report of ours.
#
#   scripts/check-suppressions.sh BUILD FILE...
#
# A sanitizer matches an entry's pattern against each frame's module path,
# function name and source file: anywhere in the text unless it starts with
# ^ or ends with $, * standing for any run of characters. The check matches
# every pattern the same way against the names of the functions the build's
# executables and libraries define (demangled, as a report shows them), the
# paths of those files, and the project's source files as the repository
# names them, as absolute paths, and as the build folder's reports name them
# when the compiler cache made them relative to it (app/main.cpp one folder
# up). It prints each match and exits non-zero when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
build=${1:?usage: check-suppressions.sh BUILD FILE...}
shift
(($#)) || { echo "check-suppressions.sh: no suppression file named" >&2; exit 2; }
build=$(cd "$build" && pwd)

names=$(mktemp)
trap 'rm -f "$names"' EXIT
{
  # The build's programs and libraries: their paths are the module names of
  # our frames; the functions of their objects are our functions.
  find "$build" -path "$build/_deps" -prune -o -path '*/CMakeFiles' -prune -o -type f \
    \( -name '*.so' -o -name '*.a' -o -perm -u+x \) -print |
    while read -r file; do
      if [[ $file == *.a || $(head -c 4 "$file") == $'\177ELF' ]]; then echo "$file"; fi
    done
  find "$build" -path "$build/_deps" -prune -o -name '*.o' -print0 |
    xargs -0 -r nm -C --defined-only 2>/dev/null |
    awk 'NF >= 3 && $2 ~ /^[TtWw]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }'
  if git -C "$project" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$project" ls-files --cached --others --exclude-standard
  else
    (cd "$project" && find . -type f ! -path './.git/*' ! -path './build*' | sed 's|^\./||')
  fi | sed "p; s|^|../|p; s|^[.][.]/|$project/|"
} | sort -u >"$names"

python3 - "$names" "$@" <<'EOF'
import re
import sys

def pattern_regex(pattern):
    anchored_start = pattern.startswith("^")
    anchored_end = pattern.endswith("$")
    body = pattern[1 if anchored_start else 0 : -1 if anchored_end else None]
    regex = ".*".join(re.escape(part) for part in body.split("*"))
    return re.compile(("^" if anchored_start else "") + regex + ("$" if anchored_end else ""))

with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
    names = [line.rstrip("\n") for line in f if line.strip()]
found = 0
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            kind, _, pattern = line.partition(":")
            if not pattern:
                print(f"{path}:{number}: no pattern in {line!r}")
                found += 1
                continue
            regex = pattern_regex(pattern)
            hits = [name for name in names if regex.search(name)]
            for name in hits[:5]:
                print(f"{path}:{number}: {kind}:{pattern} matches {name}")
            if len(hits) > 5:
                print(f"{path}:{number}: ... and {len(hits) - 5} more")
            found += bool(hits)
sys.exit(1 if found else 0)
EOF
