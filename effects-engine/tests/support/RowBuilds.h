#pragma once
// The builds of the grades' row passes this machine can run: the plain one
// always, the x86-64-v4 one where the processor has it.
#include <vector>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk::Test {

inline std::vector<RowBuild> runnable_row_builds()
{
    std::vector<RowBuild> builds{RowBuild::plain};
    if (best_row_build() == RowBuild::wide) {
        builds.push_back(RowBuild::wide);
    }
    return builds;
}

}  // namespace Filterwerk::Test
