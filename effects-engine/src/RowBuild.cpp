#include "effects-engine/src/RowBuild.h"

namespace Filterwerk {

RowBuild best_row_build()
{
    static const RowBuild build = [] {
        __builtin_cpu_init();
        const bool v4 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                        __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                        __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl");
        return v4 ? RowBuild::wide : RowBuild::plain;
    }();
    return build;
}

}  // namespace Filterwerk
