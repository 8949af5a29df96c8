/*
 * Maps one instruction-set query, made anew on each call, to a row build.
 */
#include "effects-engine/src/lanes/RowBuild.h"

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

RowBuild best_row_build()
{
    // AVX2 without x86-64-v4 still gives plain.
    const RowBuild build = isa_available(InstructionSet::x86_64_v4) ? RowBuild::wide : RowBuild::plain;
    return build;
}

}  // namespace Filterwerk
