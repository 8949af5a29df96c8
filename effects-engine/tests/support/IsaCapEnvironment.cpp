// Every engine test program checks FILTERWERK_ISA before its first test: a
// value the engine refuses fails the program at once with the engine's
// message and a failed exit (a misspelt cap would otherwise run the tests uncapped and pass
// for the level it meant), and a level this processor cannot run skips
// every test, so that no run passes for a level it did not run.
//
// Where FILTERWERK_LEVELS_RUN names a folder, a run that was not skipped
// leaves there, once its tests are done, a file named after the level it
// ran (uncapped: the highest level this processor runs), so that a check
// after the runs can tell which levels the tests ran (filterwerk_isa_levels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {
namespace {

class IsaCapEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (!isa_cap_refusal().empty()) {
            // A failure here would only skip the tests (GoogleTest counts
            // no test failed): the program ends failed instead.
            ADD_FAILURE() << isa_cap_refusal();
            std::exit(EXIT_FAILURE);
        }
        const char* value = std::getenv("FILTERWERK_ISA");
        if (value != nullptr && *value != '\0' && !isa_cap_runs_here(isa_cap())) {
            GTEST_SKIP() << "FILTERWERK_ISA=" << value << ": this processor cannot run that level";
        }
        level_ran_ = level_run_here();
    }

    void TearDown() override
    {
        const char* folder = std::getenv("FILTERWERK_LEVELS_RUN");
        if (level_ran_ == nullptr || folder == nullptr || *folder == '\0') {
            return;
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::ofstream record(std::filesystem::path(folder) / level_ran_);
        record << level_ran_ << '\n';
        if (!record.flush()) {
            ADD_FAILURE() << "could not record the level run in " << folder;
        }
    }

private:
    // The cap in force, or the highest level below it this processor runs
    // (an uncapped run on a processor without AVX-512 runs the AVX2 forms).
    static const char* level_run_here()
    {
        const auto* const at = std::find(std::begin(kIsaCaps), std::end(kIsaCaps), isa_cap());
        if (at == std::end(kIsaCaps)) {
            return nullptr;
        }
        for (auto it = std::make_reverse_iterator(at + 1); it != std::rend(kIsaCaps); ++it) {
            if (isa_cap_runs_here(*it)) {
                return isa_cap_name(*it);
            }
        }
        return nullptr;
    }

    const char* level_ran_ = nullptr;
};

// GoogleTest owns its environments.
[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new IsaCapEnvironment);

}  // namespace
}  // namespace Filterwerk
