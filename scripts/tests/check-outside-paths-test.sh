#!/usr/bin/env bash
# The outside-path check passes a tree that names only its own files, system
# tools and service addresses, and fails, naming the file, the line and the
# path, on each kind of path that leaves the repository. The paths are put
# together here, so that this file names none itself.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-outside-paths.sh
# shellcheck source=scripts/tests/check-tree.sh
source "$(dirname "$0")/check-tree.sh"

s=/
up=$(printf '%s' . .)
mkdir -p "$tree/tests/drive" "$tree/scripts" "$tree/app"
scenario=$tree/tests/drive/walk.sh
cat >"$scenario" <<EOF
# drive: -s 1280x800 -f fake+--fail,/users/signin.json=500 -- @photos/coffee.png
photo=\$photos/coffee.png
here=\$(cd "\$(dirname "\$0")/$up/$up" && pwd)
work=\$(mktemp -d ${s}tmp/drive.XXXXXX)
${s}usr/bin/python3 -c 'print(1)' >"\${TMPDIR:-${s}tmp}/x"
curl -s http://127.0.0.1:9/home/feed.json
EOF
printf 'Run tests/drive/drive.sh tests/drive/walk.sh from the project folder.\n' >"$tree/README.md"
# Only tests/, scripts/ and the README are read.
printf 'const char* a = "%swork/elsewhere";\n' "$s" >"$tree/app/Main.cpp"
expect 0 '^$'

# Each line below, added to the scenario or a script, is one that must fail.
cases=(
  "tests/drive/walk.sh|photo=${s}work/shared/testdata/photos/coffee.png|${s}work/shared/testdata/photos/coffee.png"
  "tests/drive/walk.sh|cp \"${s}home/ann/pic.png\" .|${s}home/ann/pic.png"
  "tests/drive/walk.sh|out=${s}tmp/run-1|${s}tmp/run-1"
  "tests/drive/walk.sh|#   $up/shared/tools/drive.sh tests/drive/walk.sh|$up/shared/tools/drive.sh"
  "scripts/run.sh|drive=\$project/$up/shared/tools/drive.sh|\\\$project/$up/shared/tools/drive.sh"
  "scripts/run.sh|root=\$(cd \"\$(dirname \"\$0\")/$up/$up\" && pwd)|/$up/$up"
  "README.md|Photos: \`${s}work/shared/testdata/photos\`.|${s}work/shared/testdata/photos"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line path <<<"$entry"
  kept=$(cat "$tree/$file" 2>/dev/null) || kept=""
  printf '%s\n' "$line" >>"$tree/$file"
  at=$(wc -l <"$tree/$file")
  expect 1 "^$file:$at: .*$path"
  if [ -n "$kept" ]; then printf '%s\n' "$kept" >"$tree/$file"; else rm "$tree/$file"; fi
done
expect 0 '^$'

exit $((failures > 0))
