#!/usr/bin/env bash
# The layering check passes a small project that keeps to its floors and
# fails, naming the file, the line and what it reached, on every spelling of
# an include that reaches up: through steps to the parent or the same folder,
# in angle brackets, by a bare name through an include directory or a raw
# -I or -iquote flag, from a tools/ folder that builds a program library, and
# into a target of the same floor that the including target does not stand on.
# As in the real tree, the targets list only their .cpp files, so every header
# is read and owned by the folder it sits in. The engines reach nothing of the
# program, nor each other, nor Qt; nothing of the program reaches a test's
# header. Inside one target, a pair of sub-folders the check keeps one way
# fails when the lower includes the upper, and --pairs lists the pairs that
# include each other. A folder of sources on no floor fails too, once git or the
# build knows it; CMake's build folders inside the tree are none. Files under a
# tests/ folder that the program compiles, and files not added to git yet, are
# read; a raw relative -I starts where the generator runs the compiler. The
# project is configured plainly, as a newcomer does, without asking for the
# code model first. Once built, what the compiler's record says each object
# read fails as an include line would: forced includes, a precompiled
# header, --include-directory=, generated headers and sources, and for an
# engine a header outside the tree; so do includes behind a comment, split
# across lines, or through a symbolic link.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

mkdir -p "$tree"/{core/async,platform/tools,api/client,api/tests/support,shell/popups,shell/window,shop/catalogue,shop/ui,app,home}
mkdir -p "$tree"/effects-engine/{include/Filterwerk,src/blur,primitives} "$tree"/cutout-engine/{include/Maskwright,mask}
header() { printf '#pragma once\n%s\n' "${2:-}" > "$tree/$1"; }
source_file() { printf '%s\nint %s() { return 0; }\n' "${2:-}" "$(basename "${1%.cpp}")" > "$tree/$1"; }
header core/async/Task.h
source_file core/async/Task.cpp '#include "core/async/Task.h"'
header platform/tools/Tool.h
source_file platform/tools/Tool.cpp '#include "platform/tools/Tool.h"'
header api/client/Client.h
source_file api/client/Client.cpp '#include "core/async/Task.h"
#include <QString>'
header api/tests/support/FakeShop.h
source_file api/tests/ClientTest.cpp '#include "shell/popups/ShowMessage.h"
#include "api/tests/support/FakeShop.h"'
header shell/popups/ShowMessage.h
# Popups stand on the window's parts, inside one target.
header shell/window/Root.h
source_file shell/popups/ShowMessage.cpp '#include "api/client/Client.h"
#include "shell/window/Root.h"'
header shop/catalogue/Catalogue.h
source_file shop/catalogue/Catalogue.cpp
header shop/ui/ShopPage.h
source_file shop/ui/ShopPage.cpp '#include "shop/catalogue/Catalogue.h"
#include "Filterwerk/ResultCodes.h"'
source_file app/main.cpp '#include "shop/ui/ShopPage.h"
#include "cutout-engine/include/Maskwright/CutOut.h"'
# A floor's folder that no target builds from.
header home/Loose.h '#include "shop/ui/ShopPage.h"'
# The engines: the cut-out engine stands on the effects engine's primitives,
# and the program includes both interfaces without linking either engine.
header effects-engine/include/Filterwerk/ResultCodes.h '#include <cstdint>'
header effects-engine/primitives/Pixels.h '#include "Filterwerk/ResultCodes.h"
#include <immintrin.h>'
source_file effects-engine/primitives/Pixels.cpp '#include "effects-engine/primitives/Pixels.h"'
header effects-engine/src/blur/Blurs.h '#include "effects-engine/primitives/Pixels.h"
#include <vector>'
source_file effects-engine/src/blur/Blurs.cpp '#include "effects-engine/src/blur/Blurs.h"'
header cutout-engine/include/Maskwright/CutOut.h '#include <cstddef>'
header cutout-engine/mask/Trimap.h '#include "effects-engine/primitives/Pixels.h"
#include "Maskwright/CutOut.h"'
source_file cutout-engine/mask/Trimap.cpp '#include "cutout-engine/mask/Trimap.h"'
cat > "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(layers LANGUAGES CXX)
include_directories(${PROJECT_SOURCE_DIR})
add_subdirectory(core)
add_library(platform_tools STATIC platform/tools/Tool.cpp)
add_library(primitives STATIC effects-engine/primitives/Pixels.cpp)
target_include_directories(primitives PUBLIC ${PROJECT_SOURCE_DIR}/effects-engine/include)
add_library(effects MODULE effects-engine/src/blur/Blurs.cpp)
target_link_libraries(effects PRIVATE primitives)
add_library(cutout MODULE cutout-engine/mask/Trimap.cpp)
target_include_directories(cutout PRIVATE ${PROJECT_SOURCE_DIR}/cutout-engine/include)
target_link_libraries(cutout PRIVATE primitives)
add_library(api STATIC api/client/Client.cpp api/tests/Probe.cpp)
target_include_directories(api PRIVATE ${PROJECT_SOURCE_DIR}/shell/popups)
target_link_libraries(api PUBLIC core)
add_library(shell STATIC shell/popups/ShowMessage.cpp)
# Search folders given as raw flags, one of them relative to the build folder.
target_compile_options(shell PRIVATE -iquote ${PROJECT_SOURCE_DIR}/shop/ui "-I../shop/catalogue")
target_link_libraries(shell PUBLIC api)
add_library(shop STATIC shop/catalogue/Catalogue.cpp)
target_link_libraries(shop PUBLIC shell)
add_library(shop_ui STATIC shop/ui/ShopPage.cpp)
target_include_directories(shop_ui PRIVATE ${PROJECT_SOURCE_DIR}/effects-engine/include)
target_link_libraries(shop_ui PUBLIC shop)
add_executable(quorbel app/main.cpp)
target_link_libraries(quorbel PRIVATE shop_ui platform_tools)
add_executable(api_tests api/tests/ClientTest.cpp)
target_link_libraries(api_tests PRIVATE shell)
EOF
# A raw relative -I of a target in a sub-folder: the compiler of the default
# generator (Makefiles) runs in that target's build folder, Ninja's in the top one.
cat > "$tree/core/CMakeLists.txt" <<'EOF'
add_library(core STATIC async/Task.cpp)
target_compile_options(core PRIVATE "-I../../shell/window")
EOF
# A file under a tests/ folder that the program's own api target compiles.
source_file api/tests/Probe.cpp '#include "api/client/Client.h"'
# The check reads what git tracks, and what is not added yet, as in the repository.
git -C "$tree" init -q && git -C "$tree" add -A
if ! cmake -S "$tree" -B "$tree/build" -G Ninja > "$tree/cmake.log" 2>&1; then
  cat "$tree/cmake.log"; exit 1
fi

layers_build=$tree/build
expect() { # expect STATUS PATTERN
  local want=$1 pattern=$2 out status
  out=$("$check" "$tree" "$layers_build" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted status $want and /$pattern/, got $status:"; echo "$out"
    failures=$((failures + 1))
  fi
}
# plant FILE LINE [PATTERN]: the check fails on LINE added to FILE, naming it;
# with no PATTERN it still passes.
plant() {
  local file=$1 line=$2 pattern=${3:-} saved
  saved=$(cat "$tree/$file")
  printf '%s\n%s\n' "$saved" "$line" > "$tree/$file"
  if [ -n "$pattern" ]; then expect 1 "$pattern"; else expect 0 '^$'; fi
  printf '%s\n' "$saved" > "$tree/$file"
}

expect 0 '^$'
# The first run configured once more for the code model the plain configure did not write.
if ! compgen -G "$tree/build/.cmake/api/v1/reply/index-*.json" > /dev/null; then
  echo "FAIL: the check left the plain build folder without a code model"; failures=$((failures + 1))
fi
# The includes planted below climb folders inside the small project.
parent=$(printf "%s%s" . .)
up='shell/popups/ShowMessage.h\): shell/ stands above api/$'
plant api/client/Client.cpp "#include \"$parent/$parent/shell/popups/ShowMessage.h\"" "^api/client/Client.cpp:4: includes \"\.\./\.\./shell/popups/ShowMessage.h\" \($up"
plant api/client/Client.cpp '#include "./shell/popups/ShowMessage.h"' "^api/client/Client.cpp:4: .*$up"
plant api/client/Client.cpp "  #  include \"api/$parent/shell/popups/ShowMessage.h\"" "^api/client/Client.cpp:4: .*$up"
plant api/client/Client.h '#include <shell/popups/ShowMessage.h>' "^api/client/Client.h:2: includes <shell/popups/ShowMessage.h> \($up"
plant api/client/Client.cpp '#include "ShowMessage.h"' "^api/client/Client.cpp:4: includes \"ShowMessage.h\" \($up"
plant platform/tools/Tool.cpp '#include "core/async/Task.h"' \
  '^platform/tools/Tool.cpp:3: includes "core/async/Task.h" \(core/async/Task.h\): core/ stands above platform/$'
plant shop/catalogue/Catalogue.cpp '#include "shop/ui/ShopPage.h"' \
  '^shop/catalogue/Catalogue.cpp:3: includes "shop/ui/ShopPage.h" \(shop/ui/ShopPage.h\) of shop_ui, which shop does not stand on$'
plant shop/catalogue/Catalogue.h '#include "shop/ui/ShopPage.h"' \
  '^shop/catalogue/Catalogue.h:2: includes "shop/ui/ShopPage.h" \(shop/ui/ShopPage.h\) of shop_ui, which shop does not stand on$'
plant home/Loose.h '#include "app/main.cpp"' '^home/Loose.h:3: includes "app/main.cpp" \(app/main.cpp\): app/ stands above home/$'
# Nothing of the program reaches a test's file, listed by a test target or not.
test_file='a test.s header, which the program never reaches$'
plant shell/popups/ShowMessage.cpp "#include \"$parent/$parent/api/tests/ClientTest.cpp\"" "^shell/popups/ShowMessage.cpp:4: .*$test_file"
plant shop/ui/ShopPage.h '#include "api/tests/support/FakeShop.h"' \
  "^shop/ui/ShopPage.h:2: includes \"api/tests/support/FakeShop.h\" \(api/tests/support/FakeShop.h\), $test_file"
# Raw -iquote and -I flags search like include directories; -iquote serves quoted includes only.
plant shell/popups/ShowMessage.cpp '#include "ShopPage.h"' \
  '^shell/popups/ShowMessage.cpp:4: includes "ShopPage.h" \(shop/ui/ShopPage.h\): shop/ stands above shell/$'
plant shell/popups/ShowMessage.cpp '#include <Catalogue.h>' \
  '^shell/popups/ShowMessage.cpp:4: includes <Catalogue.h> \(shop/catalogue/Catalogue.h\): shop/ stands above shell/$'
plant shell/popups/ShowMessage.cpp '#include <ShopPage.h>'
# The engines reach their own headers, what their targets stand on and the C++
# standard library only.
engine_only='an engine includes only the C\+\+ standard library and its own headers$'
plant effects-engine/src/blur/Blurs.h '#include "core/async/Task.h"' \
  '^effects-engine/src/blur/Blurs.h:4: includes "core/async/Task.h" \(core/async/Task.h\): core/ stands above effects-engine/$'
plant effects-engine/include/Filterwerk/ResultCodes.h '#include "shell/popups/ShowMessage.h"' \
  '^effects-engine/include/Filterwerk/ResultCodes.h:3: includes .*: shell/ stands above effects-engine/$'
plant effects-engine/src/blur/Blurs.h '#include "platform/tools/Tool.h"' \
  "^effects-engine/src/blur/Blurs.h:4: includes \"platform/tools/Tool.h\" \(platform/tools/Tool.h\): $engine_only"
plant effects-engine/src/blur/Blurs.h '#include "cutout-engine/mask/Trimap.h"' \
  "^effects-engine/src/blur/Blurs.h:4: includes \"cutout-engine/mask/Trimap.h\" \(cutout-engine/mask/Trimap.h\): $engine_only"
plant cutout-engine/mask/Trimap.h '#include "effects-engine/src/blur/Blurs.h"' \
  "^cutout-engine/mask/Trimap.h:4: includes \"effects-engine/src/blur/Blurs.h\" \(effects-engine/src/blur/Blurs.h\): $engine_only"
plant cutout-engine/mask/Trimap.h '#include <QString>' "^cutout-engine/mask/Trimap.h:4: includes <QString>: $engine_only"
plant effects-engine/primitives/Pixels.h '#include <opencv2/core.hpp>' \
  "^effects-engine/primitives/Pixels.h:4: includes <opencv2/core.hpp>: $engine_only"

# Sub-folders of one target kept one way.
plant shell/window/Root.h '#include "shell/popups/ShowMessage.h"' \
  '^shell/window/Root.h:2: includes "shell/popups/ShowMessage.h" \(shell/popups/ShowMessage.h\): shell/popups/ stands on shell/window/, not the other way$'
printf '%s\n' '#include "shell/popups/ShowMessage.h"' >> "$tree/shell/window/Root.h"
listed=$("$check" "$tree" "$tree/build" --pairs 2>&1)
if ! grep -q '^two-way: shell/popups -> shell/window 1, shell/window -> shell/popups 1$' <<<"$listed"; then
  echo "FAIL: --pairs did not list shell/popups and shell/window:"; echo "$listed"; failures=$((failures + 1))
fi
header shell/window/Root.h

# The program's own file under a tests/ folder keeps to the floors too.
plant api/tests/Probe.cpp '#include "shell/popups/ShowMessage.h"' \
  '^api/tests/Probe.cpp:3: includes "shell/popups/ShowMessage.h" \(shell/popups/ShowMessage.h\): shell/ stands above api/$'
# A file not added to git yet is read as a tracked one.
header api/client/Fresh.h '#include "shell/popups/ShowMessage.h"'
expect 1 '^api/client/Fresh.h:2: includes "shell/popups/ShowMessage.h" \(shell/popups/ShowMessage.h\): shell/ stands above api/$'
rm "$tree/api/client/Fresh.h"
# Ninja's compiler finds no folder by the relative flag; under the default
# generator, configured in a build folder inside the tree whose name says
# nothing (CMake's build folders are no folders of sources), it reaches the window.
plant core/async/Task.cpp '#include "Root.h"'
if ! cmake -S "$tree" -B "$tree/b" > "$tree/cmake-make.log" 2>&1; then
  cat "$tree/cmake-make.log"; exit 1
fi
layers_build=$tree/b
expect 0 '^$'
plant core/async/Task.cpp '#include "Root.h"' \
  '^core/async/Task.cpp:3: includes "Root.h" \(shell/window/Root.h\): shell/ stands above core/$'
layers_build=$tree/build

# What the compiler read, by the build's record, counts though no include
# line shows it. Each plant changes how core (or the effects engine) is
# built; the tree is built, checked, put back and built again.
core_cmake=$(cat "$tree/core/CMakeLists.txt")
outside=$(mktemp -d)
trap 'rm -rf "$tree" "$outside"' EXIT
printf '#pragma once\nint outsideValue();\n' > "$outside/Lib.h"
built() { # built BUILD TARGET: builds it, or fails the test
  if ! cmake --build "$1" --target "$2" > "$tree/build.log" 2>&1; then
    echo "FAIL: the fixture did not build:"; cat "$tree/build.log"; failures=$((failures + 1))
  fi
}
# build_plant CMAKE-LINES SOURCE-LINE PATTERN [BUILD]: core's CMakeLists.txt
# gets CMAKE-LINES, core/async/Task.cpp SOURCE-LINE; the check fails with PATTERN.
build_plant() {
  local lines=$1 line=$2 pattern=$3 dir=${4:-$tree/build} saved
  saved=$(cat "$tree/core/async/Task.cpp")
  printf '%s\n%s\n' "$core_cmake" "$lines" > "$tree/core/CMakeLists.txt"
  [ -z "$line" ] || printf '%s\n%s\n' "$saved" "$line" > "$tree/core/async/Task.cpp"
  built "$dir" core
  layers_build=$dir expect 1 "$pattern"
  printf '%s\n' "$core_cmake" > "$tree/core/CMakeLists.txt"
  printf '%s\n' "$saved" > "$tree/core/async/Task.cpp"
  built "$dir" core
}
read_up='^core/async/Task.cpp: read shell/window/Root.h \(the build.s record of what it included\): shell/ stands above core/$'
built "$tree/build" core
expect 0 '^$'
build_plant 'target_compile_options(core PRIVATE -include ${PROJECT_SOURCE_DIR}/shell/window/Root.h)' '' "$read_up"
build_plant 'target_compile_options(core PRIVATE -imacros ${PROJECT_SOURCE_DIR}/shell/window/Root.h)' '' "$read_up"
build_plant 'target_precompile_headers(core PRIVATE ${PROJECT_SOURCE_DIR}/shell/window/Root.h)' '' \
  '^(core/async/Task.cpp|build/core/CMakeFiles/core.dir/cmake_pch.hxx.cxx): read shell/window/Root.h \(.*\): shell/ stands above core/$'
build_plant 'target_compile_options(core PRIVATE --include-directory=${PROJECT_SOURCE_DIR}/shell/window)' \
  '#include "Root.h"' "$read_up"
build_plant 'file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/made/Made.h "#include \"shell/window/Root.h\"\n")
target_include_directories(core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/made)' '#include "Made.h"' "$read_up"
build_plant 'file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/Made.cpp "#include \"shell/window/Root.h\"\nint Made() { return 0; }\n")
target_sources(core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Made.cpp)' '' \
  '^build/core/Made.cpp: read shell/window/Root.h \(the build.s record of what it included\): shell/ stands above core/$'
# The Makefile generators' .d files are read as Ninja's log is.
build_plant 'target_compile_options(core PRIVATE -include ${PROJECT_SOURCE_DIR}/shell/window/Root.h)' '' "$read_up" "$tree/b"
# An engine's object reads nothing outside the tree but the compiler's own files.
saved_cmake=$(cat "$tree/CMakeLists.txt")
printf '%s\ntarget_compile_options(effects PRIVATE -include %s/Lib.h)\n' "$saved_cmake" "$outside" > "$tree/CMakeLists.txt"
built "$tree/build" effects
expect 1 "^effects-engine/src/blur/Blurs.cpp: read $outside/Lib.h \(the build.s record of what it included\): an engine includes only"
printf '%s\n' "$saved_cmake" > "$tree/CMakeLists.txt"
built "$tree/build" effects
expect 0 '^$'
# Include lines as the preprocessor reads them: behind a comment, split by a
# backslash, and through a tracked symbolic link.
line_up='^core/async/Task.cpp:3: includes "[a-z/]*(Root|Window).h" \(shell/window/Root.h\): shell/ stands above core/$'
plant core/async/Task.cpp '#include /* the window */ "shell/window/Root.h"' "$line_up"
plant core/async/Task.cpp '#include \
  "shell/window/Root.h"' "$line_up"
plant core/async/Task.cpp '// #include "shell/window/Root.h"'
ln -s "$parent/$parent/shell/window/Root.h" "$tree/core/async/Window.h"
git -C "$tree" add core/async/Window.h
plant core/async/Task.cpp '#include "core/async/Window.h"' "$line_up"
git -C "$tree" rm -q --cached core/async/Window.h && rm "$tree/core/async/Window.h"

# A folder of sources on no floor fails once it is the project's; until it
# is added, it is no one's.
mkdir -p "$tree/gadgets"
printf 'int f();\n' > "$tree/gadgets/Gadget.cpp"
expect 0 '^$'
git -C "$tree" add gadgets
expect 1 '^gadgets/: a folder of sources on no floor'

exit $((failures > 0))
