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

// Which sets a cap allows, whatever the processor has.
bool allows(IsaCap cap, InstructionSet set)
{
    switch (set) {
    case InstructionSet::avx2:
        return cap != IsaCap::plain;
    case InstructionSet::avx512vbmi:
        return cap == IsaCap::avx512;
    case InstructionSet::avx512f:
    case InstructionSet::avx512bw:
    case InstructionSet::x86_64_v4:
        return cap == IsaCap::avx512 || cap == IsaCap::avx512_novbmi;
    }
    return false;
}

TEST(IsaCap, TheEnvironmentCapsEverySetTheProcessorHas)
{
    const char* value = std::getenv("FILTERWERK_ISA");
    const std::string cap = value != nullptr ? value : "";
    const IsaCap expected = cap == "plain"           ? IsaCap::plain
                            : cap == "avx2"          ? IsaCap::avx2
                            : cap == "avx512-novbmi" ? IsaCap::avx512_novbmi
                                                     : IsaCap::avx512;
    ASSERT_EQ(isa_cap(), expected) << cap;
    EXPECT_EQ(isa_cap_name(expected), cap.empty() ? std::string("avx512") : cap);
    __builtin_cpu_init();
    struct Case {
        InstructionSet set;
        bool processor;
    };
    const Case cases[] = {
        {InstructionSet::avx2, __builtin_cpu_supports("avx2") != 0},
        {InstructionSet::avx512f, __builtin_cpu_supports("avx512f") != 0},
        {InstructionSet::avx512bw, __builtin_cpu_supports("avx512bw") != 0},
        {InstructionSet::avx512vbmi, __builtin_cpu_supports("avx512vbmi") != 0},
        {InstructionSet::x86_64_v4, __builtin_cpu_supports("avx512vl") != 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isa_available(c.set), c.processor && allows(expected, c.set)) << static_cast<int>(c.set);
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
    for (const IsaCap cap :
         {IsaCap::plain, IsaCap::avx2, IsaCap::avx512, IsaCap::avx512_novbmi, IsaCap::avx512, IsaCap::plain}) {
        SCOPED_TRACE(isa_cap_name(cap));
        set_isa_cap(cap);
        EXPECT_EQ(isa_cap(), cap);
        const bool wide = cap == IsaCap::avx512 || cap == IsaCap::avx512_novbmi;
        EXPECT_EQ(isa_available(InstructionSet::avx2), avx2 && cap != IsaCap::plain);
        EXPECT_EQ(best_row_build() == RowBuild::wide, v4 && wide);
        EXPECT_EQ(byte_lookup_detail::fast_path_available(), vbmi && cap == IsaCap::avx512);
        const CompiledForm form = v4 && wide                     ? CompiledForm::x86_64_v4
                                  : avx2 && cap != IsaCap::plain ? CompiledForm::avx2
                                                                 : CompiledForm::plain;
        EXPECT_EQ(compiled_form(), form);
    }
    set_isa_cap(before);
}

}  // namespace
}  // namespace Filterwerk
