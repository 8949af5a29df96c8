// FILTERWERK_ISA caps the fast paths the engine may choose; the processor
// bounds them. CMake runs the form tests again under the caps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {
namespace {

TEST(IsaCap, TheEnvironmentCapsEverySetTheProcessorHas)
{
    const char* value = std::getenv("FILTERWERK_ISA");
    const std::string cap = value != nullptr ? value : "";
    const IsaCap expected = cap == "plain" ? IsaCap::plain : cap == "avx2" ? IsaCap::avx2 : IsaCap::avx512;
    ASSERT_EQ(isa_cap(), expected) << cap;
    __builtin_cpu_init();
    struct Case {
        InstructionSet set;
        bool processor;
        IsaCap lowest;
    };
    const Case cases[] = {
        {InstructionSet::avx2, __builtin_cpu_supports("avx2") != 0, IsaCap::avx2},
        {InstructionSet::avx512f, __builtin_cpu_supports("avx512f") != 0, IsaCap::avx512},
        {InstructionSet::avx512bw, __builtin_cpu_supports("avx512bw") != 0, IsaCap::avx512},
        {InstructionSet::avx512vbmi, __builtin_cpu_supports("avx512vbmi") != 0, IsaCap::avx512},
        {InstructionSet::x86_64_v4, __builtin_cpu_supports("avx512vl") != 0, IsaCap::avx512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isa_available(c.set), c.processor && expected >= c.lowest) << static_cast<int>(c.set);
    }
}

}  // namespace
}  // namespace Filterwerk
