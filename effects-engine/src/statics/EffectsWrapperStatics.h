#pragma once
#include "Filterwerk/EffectsWrapper.h"

namespace Filterwerk {

// The one statics object of the library.
IEffectsWrapperStatics& effects_wrapper_statics();
// References handed out by DllGetActivationFactory and not yet released.
uint32_t statics_reference_count();

}  // namespace Filterwerk
