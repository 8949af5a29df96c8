// The two exports of the library.
#include <cstring>

#include "Filterwerk/EffectsWrapper.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"

extern "C" FILTERWERK_EXPORT int32_t DllGetActivationFactory(const char* activatableClassId, void** factory)
{
    if (activatableClassId == nullptr || factory == nullptr) {
        return Filterwerk::ERR_NULL_REFERENCE;
    }
    if (std::strcmp(activatableClassId, Filterwerk::kRuntimeClassName) != 0) {
        *factory = nullptr;
        return Filterwerk::ERR_NOT_BUILT;
    }
    // A misspelt cap would otherwise run and pass for the level it meant:
    // no statics under it (InstructionSet.cpp said why on standard error).
    if (!Filterwerk::isa_cap_refusal().empty()) {
        *factory = nullptr;
        return Filterwerk::ERR_ISA_CAP_REFUSED;
    }
    Filterwerk::IEffectsWrapperStatics& statics = Filterwerk::effects_wrapper_statics();
    statics.AddRef();
    *factory = &statics;
    return Filterwerk::OK;
}

extern "C" FILTERWERK_EXPORT int32_t DllCanUnloadNow(void)
{
    return Filterwerk::statics_reference_count() == 0 ? 0 : 1;
}
