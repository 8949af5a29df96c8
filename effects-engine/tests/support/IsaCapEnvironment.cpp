// Every engine test program checks FILTERWERK_ISA before its first test: a
// value the engine refuses fails the program at once with the engine's
// message and a failed exit (a misspelt cap would otherwise run the tests uncapped and pass
// for the level it meant), and a level this processor cannot run skips
// every test, so that no run passes for a level it did not run.
#include <gtest/gtest.h>

#include <cstdlib>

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
    }
};

// GoogleTest owns its environments.
[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new IsaCapEnvironment);

}  // namespace
}  // namespace Filterwerk
