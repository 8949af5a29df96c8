#pragma once
// The engine's instruction-level cap as a benchmark argument, so that the
// plain, AVX2 and AVX-512 forms of an operation run in one process and their
// times sit side by side in one report.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk::BenchIsa {

// The caps this processor can run: plain always, then avx2, avx512-novbmi
// (AVX-512 without VBMI, as an x86-64-v4 processor without it runs) and
// avx512 where it has them (a cap above the processor would time the lower
// form twice).
inline const std::vector<int64_t>& levels()
{
    static const std::vector<int64_t> all = [] {
        std::vector<int64_t> l;
        for (const IsaCap cap : kIsaCaps) {
            if (isa_cap_runs_here(cap)) {
                l.push_back(static_cast<int64_t>(cap));
            }
        }
        return l;
    }();
    return all;
}

inline const char* name(int64_t level) { return isa_cap_name(static_cast<IsaCap>(level)); }

// Holds the cap of the state's argument `index` while a benchmark runs and
// puts the one before back after it.
class Scope {
public:
    Scope(const benchmark::State& state, int index) : before_(isa_cap()), level_(state.range(index))
    {
        set_isa_cap(static_cast<IsaCap>(level_));
    }
    ~Scope() { set_isa_cap(before_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const char* name() const { return BenchIsa::name(level_); }

private:
    IsaCap before_;
    int64_t level_;
};

}  // namespace Filterwerk::BenchIsa
