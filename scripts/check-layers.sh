#!/usr/bin/env bash
# Fails when a source file includes a header of a floor above its own.
#
#   scripts/check-layers.sh [ROOT]
#
# The floors, from the bottom up, are the top-level folders below (one floor a
# line; folders on one line may include each other). A file may include
# headers of its own floor and of every floor beneath it. Tests, tools and
# benchmarks may reach anywhere and are not read. A folder that holds sources
# and stands on no floor fails too, so that a new subsystem gets its place.
# docs/ARCHITECTURE.md ("Layering") says what belongs on each floor.
set -euo pipefail

floors=(
  "effects-engine cutout-engine platform"
  "core"
  "texts"
  "lumetra"
  "foundation"
  "api"
  "resources"
  "shell"
  "controls"
  "navigation"
  "shop"
  "effects-core"
  "import"
  "editor"
  "composition"
  "effects"
  "retouch"
  "export"
  "camera"
  "settingsarea"
  "social"
  "home"
  "app"
)
# Not part of the program: read by nobody's includes and free to reach anywhere.
outside="tests bench build docs scripts assets cmake"

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A floor_of
for i in "${!floors[@]}"; do
  for folder in ${floors[$i]}; do
    floor_of[$folder]=$i
  done
done

status=0
for dir in */; do
  dir=${dir%/}
  case " $outside " in *" $dir "*) continue ;; esac
  case "$dir" in build*) continue ;; esac
  if [ -z "${floor_of[$dir]+x}" ]; then
    if [ -n "$(find "$dir" -name '*.cpp' -o -name '*.h' | head -n 1)" ]; then
      echo "$dir/: a folder of sources on no floor (add it to scripts/check-layers.sh)"
      status=1
    fi
  fi
done

map=""
for folder in "${!floor_of[@]}"; do
  map+="$folder=${floor_of[$folder]} "
done
present=()
for folder in "${!floor_of[@]}"; do
  [ -d "$folder" ] && present+=("$folder")
done
files=$( ((${#present[@]})) && find "${present[@]}" \( -path '*/tests/*' -o -path '*/tools/*' \) -prune -o \
          \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -type f -print | sort)
checked=$(printf '%s\n' "$files" | grep -c . || true)
if [ "$checked" -gt 0 ]; then
  # shellcheck disable=SC2016 # the awk program is in single quotes on purpose
  printf '%s\n' "$files" | tr '\n' '\0' | xargs -0 awk -v map="$map" '
    BEGIN { n = split(map, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); floor[kv[1]] = kv[2] } }
    FNR == 1 { top = FILENAME; sub(/\/.*/, "", top) }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      include = $0; sub(/^[^"]*"/, "", include); sub(/".*/, "", include)
      target = include; sub(/\/.*/, "", target)
      if ((target in floor) && floor[target] + 0 > floor[top] + 0) {
        printf "%s:%d: includes \"%s\": %s/ stands above %s/\n", FILENAME, FNR, include, target, top
        bad = 1
      }
    }
    END { exit bad }' || status=1
fi

if [ "$checked" -eq 0 ]; then
  echo "no source file found under $root"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "the includes above point up the layering"
fi
exit $status
