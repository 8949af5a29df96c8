#!/usr/bin/env bash
# The layering check passes a tree that keeps to its floors and fails, naming
# the file, the line and the include, on an include that points up or a folder
# of sources that stands on no floor.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-layers.sh
# shellcheck source=scripts/tests/check-tree.sh
source "$(dirname "$0")/check-tree.sh"

mkdir -p "$tree/core/async" "$tree/api/client" "$tree/api/tests" "$tree/docs"
printf '#pragma once\n' > "$tree/core/async/Task.h"
printf '#include "core/async/Task.h"\n#include <QString>\n' > "$tree/api/client/Client.cpp"
# Tests may reach anywhere.
printf '#include "app/main.h"\n' > "$tree/api/tests/ClientTest.cpp"
expect 0 '^$'

printf '#pragma once\n\n  #  include "api/client/Client.h"\n' > "$tree/core/async/Task.h"
expect 1 '^core/async/Task.h:3: includes "api/client/Client.h": api/ stands above core/$'

printf '#pragma once\n' > "$tree/core/async/Task.h"
mkdir -p "$tree/gadgets"
printf 'int f();\n' > "$tree/gadgets/Gadget.cpp"
expect 1 '^gadgets/: a folder of sources on no floor'

exit $((failures > 0))
