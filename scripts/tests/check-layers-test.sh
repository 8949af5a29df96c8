#!/usr/bin/env bash
# The layering check passes a small project that keeps to its floors and
# fails, naming the file, the line and what it reached, on every spelling of
# an include that reaches up: through steps to the parent or the same folder,
# in angle brackets, by a bare name through an include directory, from a tools/ folder
# that builds a program library, and into a target of the same floor that the
# including target does not stand on. A folder of sources on no floor fails too.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

mkdir -p "$tree"/{core/async,platform/tools,api/client,api/tests,shell/popups,shop/catalogue,shop/ui,app}
header() { printf '#pragma once\n%s\n' "${2:-}" > "$tree/$1"; }
source_file() { printf '%s\nint %s() { return 0; }\n' "${2:-}" "$(basename "${1%.cpp}")" > "$tree/$1"; }
header core/async/Task.h
header platform/tools/Tool.h
source_file platform/tools/Tool.cpp '#include "platform/tools/Tool.h"'
header api/client/Client.h
source_file api/client/Client.cpp '#include "core/async/Task.h"
#include <QString>'
source_file api/tests/ClientTest.cpp '#include "shell/popups/ShowMessage.h"'
header shell/popups/ShowMessage.h
source_file shell/popups/ShowMessage.cpp '#include "api/client/Client.h"'
header shop/catalogue/Catalogue.h
source_file shop/catalogue/Catalogue.cpp
header shop/ui/ShopPage.h
source_file shop/ui/ShopPage.cpp '#include "shop/catalogue/Catalogue.h"'
source_file app/main.cpp '#include "shop/ui/ShopPage.h"'
cat > "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(layers LANGUAGES CXX)
include_directories(${PROJECT_SOURCE_DIR})
add_library(core STATIC core/async/Task.h)
set_target_properties(core PROPERTIES LINKER_LANGUAGE CXX)
add_library(platform_tools STATIC platform/tools/Tool.cpp platform/tools/Tool.h)
add_library(api STATIC api/client/Client.cpp api/client/Client.h)
target_include_directories(api PRIVATE ${PROJECT_SOURCE_DIR}/shell/popups)
target_link_libraries(api PUBLIC core)
add_library(shell STATIC shell/popups/ShowMessage.cpp shell/popups/ShowMessage.h)
target_link_libraries(shell PUBLIC api)
add_library(shop STATIC shop/catalogue/Catalogue.cpp shop/catalogue/Catalogue.h)
target_link_libraries(shop PUBLIC shell)
add_library(shop_ui STATIC shop/ui/ShopPage.cpp shop/ui/ShopPage.h)
target_link_libraries(shop_ui PUBLIC shop)
add_executable(quorbel app/main.cpp)
target_link_libraries(quorbel PRIVATE shop_ui platform_tools)
add_executable(api_tests api/tests/ClientTest.cpp)
target_link_libraries(api_tests PRIVATE shell)
EOF
mkdir -p "$tree/build/.cmake/api/v1/query" && : > "$tree/build/.cmake/api/v1/query/codemodel-v2"
if ! cmake -S "$tree" -B "$tree/build" -G Ninja > "$tree/cmake.log" 2>&1; then
  cat "$tree/cmake.log"; exit 1
fi

expect() { # expect STATUS PATTERN
  local want=$1 pattern=$2 out status
  out=$("$check" "$tree" "$tree/build" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted status $want and /$pattern/, got $status:"; echo "$out"
    failures=$((failures + 1))
  fi
}
# plant FILE LINE PATTERN: the check fails on LINE added to FILE, naming it.
plant() {
  local file=$1 line=$2 pattern=$3 saved
  saved=$(cat "$tree/$file")
  printf '%s\n%s\n' "$saved" "$line" > "$tree/$file"
  expect 1 "$pattern"
  printf '%s\n' "$saved" > "$tree/$file"
}

expect 0 '^$'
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
plant shell/popups/ShowMessage.cpp "#include \"$parent/$parent/api/tests/ClientTest.cpp\"" 'which belongs to api_tests, not to the program$'

mkdir -p "$tree/gadgets"
printf 'int f();\n' > "$tree/gadgets/Gadget.cpp"
expect 1 '^gadgets/: a folder of sources on no floor'

exit $((failures > 0))
