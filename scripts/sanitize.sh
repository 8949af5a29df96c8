#!/usr/bin/env bash
# Builds the whole program and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan (the "sanitize" CMake preset),
# runs the test suite and the drive scenarios of tests/drive that check the
# pages they reach (the table below) against that build, and gathers what the
# sanitizers report.
#
#   scripts/sanitize.sh [--no-build] [--no-tests] [--no-drives] [RUN...]
#
# RUN names drive runs of the table below (all when none is named). Each
# sanitized process writes its reports to build-asan/sanitizer/<part>/ as
# asan.<program>.<pid> (the tests under ctest/, each drive run under
# drive/<run>/ with its shots and its drive log); UndefinedBehaviorSanitizer
# writes to stderr instead, which ctest.log and each run's
# program-stderr.log keep. At the end the script
# prints the reports, one line each, with the first frame in the project's
# own code, writes them to build-asan/sanitizer/summary.txt, and exits
# non-zero when there is any, or when a test or a drive run failed. BUILD_JOBS (all cores) builds, JOBS (8) runs
# the tests side by side, DRIVE_JOBS (4) the drive runs; TESTS, a ctest -R pattern, picks tests;
# DRIVE names another driver than tests/drive/drive.sh; DRIVE_ASAN_OPTIONS adds sanitizer options
# to the drive runs.
#
# Leaks: Qt, fontconfig and the other libraries under it keep some memory
# until the process ends; scripts/lsan-suppressions.txt names only those
# libraries' own allocations. A leak of the project's own code is a report.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/children.sh
source scripts/children.sh
project=$PWD
build=$project/build-asan
out=$build/sanitizer
photos=$project/tests/photos
jobs=${JOBS:-8}
drive_jobs=${DRIVE_JOBS:-4}

do_build=1 do_tests=1 do_drives=1
only=()
for arg in "$@"; do
  case $arg in
    --no-build) do_build=0 ;;
    --no-tests) do_tests=0 ;;
    --no-drives) do_drives=0 ;;
    -*) echo "sanitize.sh: unknown option $arg" >&2; exit 2 ;;
    *) only+=("$arg") ;;
  esac
done

# -fno-sanitize-recover makes the first report of a process end it, so that
# a test with a report fails. log_exe_name puts the program's name into the
# report's file name. EXTRA adds options (fast_unwind_on_malloc=0 traces a
# leak of a library unloaded before the leak check, such as Mesa's GL driver,
# to the library that loaded it, but slows the program's start past the
# drive's ten seconds on a busy machine).
# intercept_tls_get_addr=0: this runtime's record of the threads' dynamic TLS
# blocks goes wrong in some processes (a block "at 0x2224-0x800003326"), and
# the leak check's tracer then dies on it ("Tracer caught signal 11"), so that
# a test that passed fails with no leak checked. Without the record the check
# does not scan those blocks: memory only they point at would be reported, so
# the option can add a report but never hide one.
sanitizer_env() {  # FOLDER [EXTRA]
  mkdir -p "$1"
  export ASAN_OPTIONS="detect_leaks=1:log_path=$1/asan:log_exe_name=1:strict_init_order=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0${2:+:$2}"
  export LSAN_OPTIONS="suppressions=$project/scripts/lsan-suppressions.txt:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:log_path=$1/asan:log_exe_name=1"
}

seconds() { date +%s; }
took() { local s=$(($(seconds) - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
times=() failed=()

if ((do_build)); then
  start=$(seconds)
  # The layering test reads the code model; CMake writes it when asked before it runs.
  mkdir -p "$build/.cmake/api/v1/query" && : > "$build/.cmake/api/v1/query/codemodel-v2"
  cmake --preset sanitize >/dev/null
  # The build runs each test program to list its tests: no leak check there.
  ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --parallel "${BUILD_JOBS:-$(nproc)}"
  times+=("build $(took "$start")")
fi
# A suppression that matched a frame of ours would hide our own reports.
scripts/check-suppressions.sh "$build" scripts/lsan-suppressions.txt ||
  { echo "sanitize.sh: a suppression matches the project's own code" >&2; exit 2; }
# When a web page closes, Qt WebEngine's own code deletes an object of its
# web contents through a pointer to a smaller type, which AddressSanitizer
# reports as a new-delete-type-mismatch with no frame of ours (a program that
# only shows one page in a QWebEngineView gets the same report). This
# sanitizer runtime has no suppression for the allocator's reports: its
# suppression kinds name interceptors, their callers and ODR violations only
# ("alloc_dealloc_mismatch:" is refused as a parse error). So the check is
# off in the tests and drive runs that show a web page, and only there; in
# the others it stays on (and, in our own code everywhere, -Wall's
# -Wdelete-non-virtual-dtor flags a delete through a polymorphic base
# without a virtual destructor).
web_page_tests='^(WebViewControlTest|GoogleExportPageTest)[.]'
web_page_runs=" google-export sign-in-web-page-term "

# The parts of $out this invocation ran, whose reports alone count: a
# report another run left there is not this one's.
asked=()
if ((do_tests)); then
  start=$(seconds)
  asked+=(ctest ctest.log)
  rm -rf "$out/ctest"
  (
    sanitizer_env "$out/ctest"
    cd "$build"
    ctest -j "$jobs" --timeout 900 --output-on-failure ${TESTS:+-R "$TESTS"} -E "$web_page_tests" >"$out/ctest.log" 2>&1 || true
    # The tests that show a web page, of those TESTS picks: by their names.
    web_tests=$(ctest -N -R "$web_page_tests" | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E -- "${TESTS:-.}" |
      sed 's/[].*^$+?(){}|\\[]/\\&/g; s/.*/^&$/' | paste -sd'|' || true)
    if [[ -n $web_tests ]]; then
      ASAN_OPTIONS+=:new_delete_type_mismatch=0 ctest -j "$jobs" --timeout 900 --output-on-failure -R "$web_tests" >>"$out/ctest.log" 2>&1
    fi
  ) || true
  grep -E '^[0-9]+% tests passed|tests failed out of' "$out/ctest.log" || true
  grep -qE ' - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Not Run)\)' "$out/ctest.log" && failed+=("tests")
  times+=("tests $(took "$start")")
fi

# ---- the drive runs --------------------------------------------------------
# One line per run: NAME SCENARIO SIZE SERVICE PROGRAM [VAR=VALUE...] [-- ARGS...]
#   SIZE     the drive's screen, "-" for its default
#   SERVICE  what the driver's -f takes: offline (a closed port of this
#            machine stands in for the service), fake (the sanitized fake of
#            the build), fake+OPTION,... (the fake started with those
#            options), hostile (the fake behind the drive's hostile proxy); or shop (tests/drive/shop-content.sh), shop-home
#            (shop-home-content.sh), small shops this script serves
#   PROGRAM  app for the program, a drive program's path in the build, or
#            wrapper:PATH for the program run through the wrapper PATH (the
#            driver's -x)
#   VAR=VALUE  set for the drive; commas in VALUE stand for spaces
# The scenarios sourced by others (sign-in-ann*.sh, screen-wait.sh) and the shop servers
# (shop*-content.sh) are no runs of their own. Every run's scenario checks after each step
# that the page it expects shows and presses what it finds in the accessibility tree (a
# walk, or a .sh scenario of tests/drive/walk/steps.sh's steps): one that clicks fixed
# coordinates could pass on a page it never reached, and fails here without being run.
runs() {
  cat <<EOF
add-page add-page - offline app -- $photos/coffee.png
add-page-panel add-page-panel 1280x800 offline app
adjust-road adjust-road - offline app
artists artists 1280x800 fake app -- quorbel://users
auto-edit auto-edit 1280x800 offline app -- $photos/coffee.png
chooser-community chooser-community 1280x800 fake app
chooser-local chooser-local 1280x800 fake app
chooser-no-keyring chooser-no-keyring 1280x800 fake app
chooser-tip chooser-tip 1280x800 offline app
clone-page clone-page - offline app
collage collage - offline app
collage-frame collage-frame - offline app
color-eye-ring color-eye-ring 1280x800 offline app -- $photos/coffee.png
crop-shapes crop-shapes - offline app
crop-tools crop-tools - offline app -- $photos/coffee.png
cutout-road cutout-road - offline app
draw-choices draw-choices 1280x800 offline app
draw-page draw-page 1280x800 offline app
every-action-signed-in-feed every-action - fake app ACTION_PARTS=signed-in-feed
every-action-signed-in-profile every-action - fake app ACTION_PARTS=signed-in-profile
every-action-signed-out-editor every-action - fake app ACTION_PARTS=signed-out-editor
every-action-signed-out-home every-action - fake app ACTION_PARTS=signed-out-home
every-page every-page - fake app
explore explore - fake app
explore-header explore-header - fake app
explore-offline explore-offline - offline app
explore-offline-empty explore-offline-empty 1280x800 offline app
face-tool face-tool - offline app
feed feed - fake app
feed-header feed-header - fake app
hashtags-popular hashtags 1280x800 fake app -- quorbel://tags?type=popular
hashtags-tag hashtags 1280x800 fake app -- quorbel://photos?tag=summer
home-tab-pages home-tab-pages - fake app
lens-flare lens-flare - offline app
monkey monkey - hostile app MONKEY_SEED=11 MONKEY_SECONDS=330
main-road main-road - offline app
mask-page mask-page - offline app -- $photos/coffee.png
motion motion 1280x800 offline app -- $photos/coffee.png
people people 1280x800 fake app
profile profile 1280x800 fake app
profile-save-failure profile-save-failure 1280x800 fake+--fail,/users/update.json=500 app
publish publish 1280x800 fake app -- $photos/coffee.png
save-as save-as 1280x800 offline app -- $photos/coffee.png
search search 1280x800 fake app -- quorbel://search
screenshots-collage screenshots-collage 1280x800 offline app
screenshots-editor screenshots-editor 1280x800 offline app -- $photos/coffee.png
screenshots-feed screenshots-feed 1280x800 fake app
screenshots-home screenshots-home 1280x800 fake app
settings-area settings-area 1280x800 offline app
shape-mask shape-mask - offline app -- $photos/coffee.png
sign-in sign-in 1280x800 fake app
sign-in-failure sign-in-failure 1280x800 fake+--fail,/users/signin.json=500 app
sign-in-gate sign-in-gate 1280x800 fake+--require-sign-in app
sign-up sign-up 1280x800 fake+--require-sign-in app
square-fit square-fit - offline app
square-fit-backgrounds square-fit-backgrounds 1280x800 offline app -- $photos/coffee.png
text-tool text-tool 1280x800 offline app
tilt-enhance-border tilt-enhance-border - offline app -- $photos/coffee.png
tool-panel tool-panel - offline app -- $photos/coffee.png
tool-panel-sticker tool-panel-sticker - offline app -- $photos/coffee.png
EOF
}

drive_tool=${DRIVE:-$project/tests/drive/drive.sh}

# Holds a port of 127.0.0.1 for one run by a socket bound to it that never
# listens, and sets held_port and holder (the holder's pid, this shell's child,
# to end when the run ends). A connection there is refused; the run's own fake
# or server, which reuse addresses, can listen on it; and no other program's
# bind to a free port picks it meanwhile, as it might pick a port that was
# given back.
hold_port() {
  local named=$dir/held-port
  : >"$named"
  python3 -c 'import signal, socket
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
signal.pause()' >"$named" &
  holder=$!
  for _ in $(seq 200); do
    [[ -s $named ]] && break
    child_runs "$holder" || break
    sleep 0.05
  done
  held_port=$(head -1 "$named")
}

# Mesa's software GL driver, which the program loads for its GL context on
# the drive's screen, keeps what its one-time set-up allocates in its own
# data; the program unloads the driver when it closes its display, before the
# leak check, and that memory then counts as leaked. Under the fast unwinding
# the drive runs need (full unwinding slows the start past the drive's wait
# for the window) its stack ends at the driver's first frame, which names no
# function and, the driver gone, lies in no module or in whichever library
# was later mapped there: no suppression can name it. The drive runs load the
# driver with each program (the wrapper in the run's bin/), so that it stays
# in place, and its memory referenced, until the process ends; GL_DRIVER
# names another driver, or none when empty.
gl_driver=${GL_DRIVER-}
if [[ -z ${GL_DRIVER+set} ]]; then
  gl_library=$(ldconfig -p | sed -n 's/^[[:space:]]*libGLX_mesa\.so\.0 .*=> //p' | head -1)
  [[ -n $gl_library && -f ${gl_library%/*}/dri/swrast_dri.so ]] && gl_driver=${gl_library%/*}/dri/swrast_dri.so
fi

# Whether the scenario is one that checks the pages it reaches: a walk, or a
# .sh scenario that checks pages (expect_page, or a road of steps.sh that
# does) and gives no input at fixed coordinates.
# The scenarios it sources (the sign-in opening) count with it.
on_footing() {  # FILE
  [[ $1 == *.py ]] && return 0
  grep -qE '^[[:space:]]*(expect_page|open_editor|open_chooser)[[:space:]]' "$1" || return 1
  local file sourced
  sourced=$(sed -n 's|^[[:space:]]*source "[^"]*/\(tests/drive/[^"/]*\.sh\)"$|\1|p; s|^[[:space:]]*source "[^"]*)/\([^"/]*\.sh\)"$|tests/drive/\1|p' "$1")
  for file in "$1" $sourced; do
    ! grep -qE '^[^#]*(\<(click|rclick|drag)[[:space:]]+[0-9$"]|xdotool[[:space:]]+(mousemove|click|mousedown))' "$file" || return 1
  done
}

# Runs one line of the table; its output goes to drive/<run>/drive.log.
drive_run() {  # NAME SCENARIO SIZE SERVICE PROGRAM [VAR=VALUE...] [-- ARGS...]
  local name=$1 scenario=$2 size=$3 service=$4 program=$5
  shift 5
  local vars=() args=()
  while (($#)) && [[ $1 != -- ]]; do vars+=("${1//,/ }"); shift; done
  [[ ${1:-} == -- ]] && { shift; args=("$@"); }
  local dir=$out/drive/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  local options=${DRIVE_ASAN_OPTIONS:-}
  # The preloaded driver comes before the sanitizer's runtime in the list of
  # the program's libraries, which the runtime otherwise refuses.
  if [[ -n $gl_driver ]]; then options+=${options:+:}verify_asan_link_order=0; fi
  if [[ $web_page_runs == *" $name "* ]]; then options+=${options:+:}new_delete_type_mismatch=0; fi
  sanitizer_env "$dir" "$options"
  export QUORBEL_ASSETS=$project/assets
  [[ -d $build/assets ]] && QUORBEL_ASSETS=$build/assets
  # The run's bin/ holds its program (through the GL wrapper where there is
  # one) and, beside it, the sanitized fake that the driver starts.
  local bin=$dir/bin program_option=()
  mkdir -p "$bin/app"
  ln -sfn "$build/api" "$bin/api"
  if [[ $program == wrapper:* ]]; then
    program_option=(-x "${program#wrapper:}")
    program=app
  fi
  [[ $program == app ]] && program=app/quorbel
  [[ $program == /* ]] || program=$build/$program
  if [[ -n $gl_driver ]]; then
    # shellcheck disable=SC2016 # the wrapper expands LD_PRELOAD itself
    printf '#!/usr/bin/env bash\nLD_PRELOAD=%q${LD_PRELOAD:+:$LD_PRELOAD} exec %q "$@"\n' \
      "$gl_driver" "$program" >"$bin/app/quorbel"
    chmod +x "$bin/app/quorbel"
  else
    ln -sf "$program" "$bin/app/quorbel"
  fi
  local server="" holder="" held_port="" service_option=(-f "$service")
  case $service in
    shop | shop-home)
      local port content=tests/drive/shop-content.sh
      hold_port
      port=$held_port
      [[ $service == shop-home ]] && content=tests/drive/shop-home-content.sh
      setsid "$content" "$dir/shop-files" "$port" >"$dir/shop-server.log" 2>&1 &
      server=$!
      for _ in $(seq 100); do
        curl -s -o /dev/null "http://127.0.0.1:$port/" && break
        sleep 0.2
      done
      export QUORBEL_API_BASE=http://127.0.0.1:$port/ QUORBEL_STATIC_BASE=http://127.0.0.1:$port/
      service_option=(-f env) ;;
  esac
  local size_option=()
  [[ $size != - ]] && size_option=(-s "$size")
  # The drive's own secret service, as a desktop has one, so that a sign-in is
  # kept without the program's warning that it cannot be; the runs about a
  # desktop without one keep that.
  local keyring_option=(-k)
  [[ $scenario == *no-keyring* ]] && keyring_option=()
  local rc=0 file=tests/drive/$scenario.sh
  [[ -e $file ]] || file=tests/drive/$scenario.py
  if ! on_footing "$file"; then
    printf '%-30s %s\n' "$name" "not run: $file clicks fixed places or checks no page"
    return
  fi
  env "${vars[@]}" "$drive_tool" -b "$bin" -o "$dir/shots" "${size_option[@]}" "${keyring_option[@]}" "${service_option[@]}" \
    "${program_option[@]}" "$file" -- "${args[@]}" >"$dir/drive.log" 2>&1 || rc=$?
  end_group "$server" || true
  end_child "$holder" || true
  # UndefinedBehaviorSanitizer writes to the program's stderr whatever
  # log_path says: keep it beside the reports.
  local logs
  logs=$(sed -n 's/^logs: \(.*\) \(.*stderr.log\);.*/\2/p' "$dir/drive.log")
  [[ -n $logs && -r $logs ]] && cp "$logs" "$dir/program-stderr.log"
  local status
  status=$(grep -m1 '^scenario exit' "$dir/drive.log" || echo "drive.sh exit $rc")
  printf '%-30s %s\n' "$name" "$status"
}

if ((do_drives)); then
  [[ -x $drive_tool ]] || { echo "sanitize.sh: no driver at $drive_tool (set DRIVE)" >&2; exit 2; }
  [[ -x $build/app/quorbel ]] || { echo "sanitize.sh: no $build/app/quorbel (build first)" >&2; exit 2; }
  start=$(seconds)
  mkdir -p "$out/drive"
  : >"$out/drive.log"
  # A run asked for by name that the table lacks is an error, not a pass
  # that looked at nothing; a section of the every-action pass is known by
  # its name alone.
  listed=" $(runs | cut -d' ' -f1 | paste -sd' ') "
  extra=()
  for name in "${only[@]}"; do
    [[ $listed == *" $name "* ]] && continue
    if [[ $name == every-action-* ]]; then
      extra+=("$name every-action - fake app ACTION_PARTS=${name#every-action-}")
    else
      echo "sanitize.sh: no drive run named $name" >&2
      exit 2
    fi
  done
  while read -r line; do
    read -r -a fields <<<"$line"
    if ((${#only[@]})) && [[ ! " ${only[*]} " == *" ${fields[0]} "* ]]; then continue; fi
    while (($(jobs -rp | wc -l) >= drive_jobs)); do sleep 1; done
    asked+=("drive/${fields[0]}")
    drive_run "${fields[@]}" >>"$out/drive.log" &
  done < <(runs; ((${#extra[@]})) && printf '%s\n' "${extra[@]}")
  wait
  sort "$out/drive.log"
  grep -qv 'scenario exit 0; program exit 0; Qt warnings on stderr: 0$' "$out/drive.log" && failed+=("drive runs")
  times+=("drives $(took "$start")")
fi

# ---- the reports -----------------------------------------------------------
# One line per report: the folder it came from, its kind and the first frame
# in the project's own sources (a leak gives a line per leaked block).
summarize() {
  local file folders
  folders=$(find "$project" -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' -printf '%f|')
  folders=${folders%|}
  ((${#asked[@]})) || return 0
  (cd "$out" && find "${asked[@]}" \( -name 'asan.*' -o -name ctest.log -o -name program-stderr.log \) -type f 2>/dev/null || true) |
    sort | sed "s|^|$out/|" | while read -r file; do
    awk -v file="${file#"$out"/}" -v src="$project/" -v folders="$folders" '
      # A frame of ours names a source of the project: by its absolute path,
      # or, where the compiler cache made the paths relative to the build
      # folder, as one of the project folders one folder up.
      function ours(line) {
        return (index(line, src) || line ~ ("(^|[ (])[.][.]/(" folders ")/")) &&
          line !~ /\/tests\/support\// && line !~ /\/usr\/include\//
      }
      function local_path(path) { sub(src, "", path); sub(/^[.][.]\//, "", path); return path }
      function flush() {
        if (kind != "") print file ": " kind " at " (frame == "" ? "(no frame of ours)" : frame)
        kind = ""; frame = ""
      }
      /ERROR: AddressSanitizer:/ { flush(); sub(/.*ERROR: AddressSanitizer: /, ""); kind = $1; next }
      /runtime error:/ {
        flush(); where = $1; message = $0; sub(/.*runtime error: /, "", message); kind = "ub: " message
        if (ours(where)) { frame = local_path(where); sub(/:$/, "", frame) }
        next
      }
      /^(Direct|Indirect) leak of/ { flush(); kind = $1 " leak"; next }
      /^ +#[0-9]+ / && kind != "" && frame == "" && ours($0) {
        line = $0; sub(/^ +#[0-9]+ 0x[0-9a-f]+ in /, "", line)
        where = $NF; name = substr(line, 1, length(line) - length(where) - 1)
        frame = name " " local_path(where)
      }
      END { flush() }
    ' "$file"
  done
}
summarize >"$out/summary.txt"
count=$(grep -c . "$out/summary.txt" || true)
echo
echo "sanitizer reports: $count (in $out; one line each in $out/summary.txt)"
sed 's/^/  /' "$out/summary.txt"
((${#times[@]})) && echo "times: ${times[*]}"
# A run whose tests or drives failed did not look at all it was to look at.
((${#failed[@]})) && echo "sanitize.sh: failed: ${failed[*]} (see $out/ctest.log and $out/drive.log)" >&2
((count == 0 && ${#failed[@]} == 0))
