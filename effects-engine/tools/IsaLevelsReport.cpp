// Prints, in one line, which instruction levels the engine's tests check on
// this machine: the checksums and the form tests run under each
// FILTERWERK_ISA level (tests/CMakeLists.txt) and skip the levels this
// processor cannot run, so a log with this line says when the AVX-512 forms
// were last run. ./test.sh prints it after the tests.
//
// With --levels-run FOLDER it also checks what the tests ran: each run that
// was not skipped leaves a file named after its level in FOLDER, and the
// program fails, naming the level, where a level this processor can run has
// none (a run that was dropped, or skipped on a processor that has the
// level).
#include <cstdio>
#include <cstring>
#include <filesystem>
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

void add_to(std::string& list, const char* name) { list += (list.empty() ? "" : ", ") + std::string(name); }

}  // namespace

int main(int argc, char** argv)
{
    using Filterwerk::IsaCap;
    using Filterwerk::kIsaCaps;
    const char* records = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--levels-run") == 0) {
        records = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--levels-run FOLDER]\n", argv[0]);
        return 2;
    }
    std::string run, not_run, missed;
    for (const IsaCap cap : kIsaCaps) {
        const bool here = Filterwerk::isa_cap_runs_here(cap);
        add_to(here ? run : not_run, level_name(cap));
        std::error_code error;
        if (here && records != nullptr &&
            !std::filesystem::exists(std::filesystem::path(records) / Filterwerk::isa_cap_name(cap), error)) {
            add_to(missed, level_name(cap));
        }
    }
    std::printf("Effects engine tests: instruction levels run on this machine: %s; not run here: %s\n", run.c_str(),
                not_run.empty() ? "none" : (not_run + " (the processor lacks them)").c_str());
    if (!missed.empty()) {
        std::printf("FAILED: the engine's tests did not run %s, which this processor has (no record in %s)\n",
                    missed.c_str(), records);
        return 1;
    }
    if (records != nullptr) {
        std::printf("The engine's tests ran every one of these levels (records in %s)\n", records);
    }
    return 0;
}
