// The exports of the library.
#include <cstring>

#include "Maskwright/WrappCutOut.h"
#include "cutout-engine/WrappCutOutStatics.h"
#include "cutout-engine/segmentation/SeedSource.h"

extern "C" MASKWRIGHT_EXPORT int32_t DllGetActivationFactory(const char* activatableClassId, void** factory) {
  if (activatableClassId == nullptr || factory == nullptr) return Maskwright::ERR_NULL_REFERENCE;
  if (std::strcmp(activatableClassId, Maskwright::kRuntimeClassName) != 0) {
    *factory = nullptr;
    // The caller's pointer is cleared for an unknown class, but left untouched when either
    // argument is null.
    return Maskwright::ERR_NO_INTERFACE;
  }
  Maskwright::IWrappCutOutStatics& statics = Maskwright::wrapp_cut_out_statics();
  // Each successful call adds one reference, which keeps DllCanUnloadNow() at 1 until it is
  // released.
  statics.AddRef();
  *factory = &statics;
  return Maskwright::OK;
}

extern "C" MASKWRIGHT_EXPORT int32_t DllCanUnloadNow(void) {
  return Maskwright::statics_reference_count() == 0 ? 0 : 1;
}

extern "C" MASKWRIGHT_EXPORT void Maskwright_SetTestSeed(int32_t enabled, uint32_t seed) {
  // Any nonzero value of enabled counts as on.
  Maskwright::SeedSource::set_test_seed(enabled != 0, seed);
}
