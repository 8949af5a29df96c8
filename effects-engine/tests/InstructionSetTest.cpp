// FILTERWERK_ISA caps the fast paths the engine may choose, set_isa_cap
// changes the cap while the process runs; the processor bounds them. CMake
// runs the form tests again under the caps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/RowBuild.h"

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

// A cap set at run time holds for every choice asked after it, also for the
// choices an operation asked before (none of them keeps its first answer),
// and for the compiler's forms of the plain loops as for the hand-written ones.
TEST(IsaCap, ACapSetWhileRunningHoldsForEveryLaterChoice)
{
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") != 0;
    const bool vbmi = __builtin_cpu_supports("avx512vbmi") != 0;
    const bool v4 = avx2 && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                    __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd") &&
                    __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma");
    const IsaCap before = isa_cap();
    // Every choice asked once under the highest cap first.
    set_isa_cap(IsaCap::avx512);
    (void)best_row_build();
    (void)byte_lookup_detail::fast_path_available();
    (void)compiled_form();
    for (const IsaCap cap : {IsaCap::plain, IsaCap::avx2, IsaCap::avx512, IsaCap::plain}) {
        set_isa_cap(cap);
        EXPECT_EQ(isa_cap(), cap);
        EXPECT_EQ(isa_available(InstructionSet::avx2), avx2 && cap != IsaCap::plain) << static_cast<int>(cap);
        EXPECT_EQ(best_row_build() == RowBuild::wide, v4 && cap == IsaCap::avx512) << static_cast<int>(cap);
        EXPECT_EQ(byte_lookup_detail::fast_path_available(), vbmi && cap == IsaCap::avx512)
            << static_cast<int>(cap);
        const CompiledForm form = v4 && cap == IsaCap::avx512 ? CompiledForm::x86_64_v4
                                  : avx2 && cap != IsaCap::plain ? CompiledForm::avx2
                                                                 : CompiledForm::plain;
        EXPECT_EQ(compiled_form(), form) << static_cast<int>(cap);
    }
    set_isa_cap(before);
}

}  // namespace
}  // namespace Filterwerk
