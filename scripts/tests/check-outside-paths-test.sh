#!/usr/bin/env bash
# The outside-path check passes a tree that names only its own files, system
# tools and folders, the temporary folder through mktemp, and service routes,
# and fails, naming the file, the line and the path, on each kind of path that
# leaves the repository. The paths are put together here, so that this file
# names none itself.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-outside-paths.sh
# shellcheck source=scripts/tests/check-tree.sh
source "$(dirname "$0")/check-tree.sh"

s=/
d='$'
t='~'
up=$(printf '%s' . .)
pardir=os
pardir+=.pardir
parents=.parent
parents+=s
expand=expand
expand+=user
cwd=Path.
cwd+=cwd
mkdir -p "$tree/tests/drive" "$tree/scripts" "$tree/app" "$tree/bench" "$tree/docs"
scenario=$tree/tests/drive/walk.sh
cat >"$scenario" <<EOF
# drive: -s 1280x800 -f fake+--fail,/users/signin.json=500 -- @photos/coffee.png
photo=\$photos/coffee.png
here=\$(cd "\$(dirname "\$0")/$up/$up" && pwd)
work=\$(mktemp -d ${s}tmp/drive.XXXXXX)
${s}usr/bin/python3 -c 'print(1)' >"\${TMPDIR:-${s}tmp}/x" 2>${s}dev/null
grep -q VmRSS ${s}proc/self/status
curl -s http://127.0.0.1:9/home/feed.json
awk '\$2 ~ /^[Tt]\$/ { print }' symbols
cc -I${s}usr/include -o "\$work/x" x.c >"\$work/cc.log" 2>&1
EOF
cat >"$tree/tests/drive/walk.py" <<EOF
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
bus.get_object("org.freedesktop.secrets", "${s}org/freedesktop/secrets")
if reached.startswith($pardir):
EOF
printf 'unsigned all = %s0u;\n' "$t" >"$tree/bench/Watch.cpp"
printf 'Run tests/drive/drive.sh tests/drive/walk.sh from the project folder.\n' >"$tree/README.md"
# The program's C++ names paths as data; it is not read.
printf 'const char* a = "%swork/elsewhere";\n' "$s" >"$tree/app/Main.cpp"
printf 'set(QUORBEL_ASSETS ${PROJECT_SOURCE_DIR}/assets)\n' >"$tree/CMakeLists.txt"
expect 0 '^$'

# Each line below, added to its file, is one that must fail.
cases=(
  "tests/drive/walk.sh|photo=${s}work/shared/testdata/photos/coffee.png|${s}work/shared/testdata/photos/coffee.png"
  "tests/drive/walk.sh|cp \"${s}home/ann/pic.png\" .|${s}home/ann/pic.png"
  "tests/drive/walk.sh|tool=${s}opt/quorbel-tools/bin/drive|${s}opt/quorbel-tools/bin/drive"
  "tests/drive/walk.sh|cache=${s}var/lib/quorbel/cache|${s}var/lib/quorbel/cache"
  "scripts/run.sh|PATH=${s}usr/local/bin:\$PATH|${s}usr/local/bin"
  "tests/drive/walk.sh|out=${s}tmp/run-1|${s}tmp/run-1"
  "tests/drive/walk.sh|cp shot.png \"${d}HOME/shots/\"|\\${d}HOME"
  "tests/drive/walk.sh|cp shot.png ${d}{HOME}/shots/|\\${d}\\{HOME"
  "tests/drive/walk.sh|cp shot.png ${t}/shots/|${t}/shots/"
  "tests/drive/walk.sh|cp shot.png ${t}ann/shots/|${t}ann/shots/"
  "tests/drive/walk.sh|#   $up/shared/tools/drive.sh tests/drive/walk.sh|$up/shared/tools/drive.sh"
  "scripts/run.sh|drive=\$project/$up/shared/tools/drive.sh|\\\$project/$up/shared/tools/drive.sh"
  "scripts/run.sh|photos=\$work/$up/photos|\\\$work/$up/photos"
  "scripts/run.sh|root=\$(cd \"\$(dirname \"\$0\")/$up/$up\" && pwd)|/$up/$up"
  "tests/drive/walk.py|root = os.path.join(os.path.dirname(__file__), $pardir, $pardir, $pardir)|__file__"
  "tests/drive/walk.py|shared = os.path.join(project, $pardir, \"shared\")|$pardir"
  "tests/drive/walk.py|root = Path(__file__).resolve()$parents[3]|parents"
  "tests/drive/walk.py|photos = os.path.$expand(\"${t}/photos\")|$expand"
  "bench/run.py|photos = os.environ[\"HOME\"] + \"/photos\"|HOME"
  ".ci/run|tests/drive/drive.sh -o ${s}srv/shots tests/drive/walk.sh|${s}srv/shots"
  "docs/NOTES.md|Photos: \`${s}work/shared/testdata/photos\`.|${s}work/shared/testdata/photos"
  "README.md|Photos: \`${s}mnt/photos\`.|${s}mnt/photos"
  "tests/drive/walk.sh|echo x >${s}var/tmp/x.log|${s}var/tmp/x.log"
  "scripts/run.sh|root=\$(pwd)/$up|pwd"
  "scripts/run.sh|cd \"\$(pwd)/$up\"|pwd"
  "tests/drive/walk.py|shared = f\"{here}/$up/shared\"|here"
  "tests/drive/walk.py|shared = $cwd().parent / \"shared\"|cwd"
  "tests/drive/walk.py|photo = \"file:$s$s${s}home/ann/photos/coffee.png\"|file:"
  "scripts/run.sh|conf=${d}XDG_CONFIG_HOME/quorbel|XDG_CONFIG_HOME"
  "tests/drive/walk.py|tools = os.path.join(os.sep, \"opt\", \"tools\")|opt"
  "scripts/run.sh|tar -C${s}opt/tools -xf x.tar|${s}opt/tools"
  "scripts/run.sh|case \$f in *${s}srv/photos*) ;; esac|${s}srv/photos"
  "CMakeLists.txt|set(PHOTOS ${d}ENV{HOME}/photos)|ENV\\{HOME"
  "CMakeLists.txt|set(TOOLS ${s}opt/tools)|${s}opt/tools"
  "CMakePresets.json|  \"binaryDir\": \"${s}srv/build\",|${s}srv/build"
  "app/tests/Makefile|photos: ; cp ${d}(HOME)/photos .|\\(HOME\\)"
  "test.sh|photos=\${PHOTOS:-${s}work/shared/photos}|${s}work/shared/photos"
  "run.sh|shots=\${SHOTS:-${t}/shots}|${t}/shots"
  "app/tests/fetch.py|tools = Path(\"/\", \"opt\", \"tools\")|opt"
  "app/tests/fetch.py|tools = os.path.join(os.path.sep, \"opt\", \"tools\")|opt"
)
# A folder at the root of this machine that is neither the system's nor one
# the check knows by name is someone's too.
for folder in /*/; do
  folder=${folder%/}
  case ${folder#/} in
    usr|bin|sbin|lib|lib32|lib64|libx32|etc|dev|proc|sys|tmp|home|root|opt|var|srv|mnt|media|boot|run|work) ;;
    *) cases+=("scripts/run.sh|data=$folder/quorbel|$folder/quorbel"); break ;;
  esac
done
for entry in "${cases[@]}"; do
  IFS='|' read -r file line path <<<"$entry"
  mkdir -p "$(dirname "$tree/$file")"
  kept=$(cat "$tree/$file" 2>/dev/null) || kept=""
  printf '%s\n' "$line" >>"$tree/$file"
  at=$(wc -l <"$tree/$file")
  expect 1 "^$file:$at: .*$path"
  if [ -n "$kept" ]; then printf '%s\n' "$kept" >"$tree/$file"; else rm "$tree/$file"; fi
done
expect 0 '^$'

exit $((failures > 0))
