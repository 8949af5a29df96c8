#!/usr/bin/env bash
# Fails when a file under tests/ or scripts/, or README.md, names a path
# outside the repository, which another machine or checkout does not have:
#   - an absolute path into someone's folders: one that starts at the root
#     with work, home, root, mnt, media, srv, shared, scratch or Users;
#   - a fixed name in the system's temporary folder (a mktemp template, with
#     its XXXXXX, is fine: it names no file before it is made);
#   - a relative path that climbs out of the repository: two dots at the
#     start of a path (the scripts and scenarios run from the project folder),
#     two dots after the project folder ($project, $PWD, $root, $repo), or
#     more steps up after $(dirname "$0") than the file is deep.
# Tools found on PATH and the system's own folders (usr, etc, dev, ...) are
# fine.
#
#   scripts/check-outside-paths.sh [ROOT]
#
# Prints FILE:LINE: PATH for each, and exits 1 when there is any.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# What may stand before a path: the line's start, a space, a quote, = ( : , ;
# a backtick, a bracket or a brace.
before='(^|[][[:space:]"'"'"'=(:,;`{}])'
absolute="${before}/(work|home|root|mnt|media|srv|shared|scratch|Users)(/|\$|[[:space:]\"'\`)])"
fixed_tmp="${before}/tmp/[A-Za-z0-9_.+-]+"
climbing="${before}\.\.(/|\$|[[:space:]\"'\`)])|\\\$\{?(project|PWD|root|repo)\}?/\.\.(/|\$|[[:space:]\"'\`)])"
rest="[^][:space:]\"'\`)]*"
dirname_climb='\$\(dirname "?\$(0|\{BASH_SOURCE\[0\]\})"?\)((/\.\.)+)'

files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- tests scripts README.md
  else
    find tests scripts README.md -type f 2>/dev/null
  fi
}

found=0
while IFS= read -r file; do
  [[ -f $file ]] || continue
  # Pictures and other binary files name no paths.
  grep -Iq . "$file" 2>/dev/null || continue
  depth=$(($(tr -cd / <<<"$file" | wc -c)))
  while IFS= read -r hit; do
    line=${hit%%:*} text=${hit#*:}
    path=$(grep -oE "($absolute|$climbing)$rest" <<<"$text" | head -1 | sed -E 's/^[^/.$]//')
    if [[ -z $path ]]; then
      path=$(grep -oE "$fixed_tmp$rest" <<<"$text" | sed -E 's/^[^/]//' | grep -v 'XXX' | head -1)
    fi
    if [[ -z $path ]] && [[ $text =~ $dirname_climb ]]; then
      ups=${BASH_REMATCH[2]}
      ((${#ups} / 3 > depth)) && path=${BASH_REMATCH[0]}
    fi
    if [[ -n $path ]]; then
      echo "$file:$line: $path"
      found=1
    fi
  done < <(grep -nE "$absolute|$fixed_tmp|$climbing|$dirname_climb" "$file")
done < <(files)
exit $found
