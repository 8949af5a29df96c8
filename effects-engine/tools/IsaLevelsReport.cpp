// Prints, in one line, which instruction levels the engine's tests check on
// this machine: the checksums and the form tests run under each
// FILTERWERK_ISA level (tests/CMakeLists.txt) and skip the levels this
// processor cannot run, so a log with this line says when the AVX-512 forms
// were last run. ./test.sh prints it after the tests.
#include <cstdio>
#include <string>

#include "effects-engine/primitives/InstructionSet.h"

namespace {

const char* level_name(Filterwerk::IsaCap cap)
{
    switch (cap) {
    case Filterwerk::IsaCap::plain:
        return "plain";
    case Filterwerk::IsaCap::avx2:
        return "AVX2";
    case Filterwerk::IsaCap::avx512_novbmi:
        return "AVX-512 without VBMI";
    case Filterwerk::IsaCap::avx512:
        return "AVX-512 with VBMI";
    }
    return "?";
}

}  // namespace

int main()
{
    using Filterwerk::IsaCap;
    using Filterwerk::kIsaCaps;
    std::string run, not_run;
    for (const IsaCap cap : kIsaCaps) {
        std::string& list = Filterwerk::isa_cap_runs_here(cap) ? run : not_run;
        list += (list.empty() ? "" : ", ") + std::string(level_name(cap));
    }
    std::printf("Effects engine tests: instruction levels run on this machine: %s; not run here: %s\n", run.c_str(),
                not_run.empty() ? "none" : (not_run + " (the processor lacks them)").c_str());
    return 0;
}
