/*
 * Turns what isa_available reports into one of three loop forms, testing the widest first and
 * ending at plain.
 */
#include "effects-engine/primitives/CompiledForms.h"

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

CompiledForm compiled_form()
{
    if (isa_available(InstructionSet::x86_64_v4)) {
        return CompiledForm::x86_64_v4;
    }
    return isa_available(InstructionSet::avx2) ? CompiledForm::avx2 : CompiledForm::plain;
}

}  // namespace Filterwerk
