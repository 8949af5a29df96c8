#pragma once

#include <cstdint>

#include "Maskwright/WrappCutOut.h"

namespace Maskwright {

// The one statics object of the library, and how many references to it are
// held.
IWrappCutOutStatics& wrapp_cut_out_statics();
uint32_t statics_reference_count();

}  // namespace Maskwright
