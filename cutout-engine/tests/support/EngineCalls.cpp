/*
 * Runs the cut-out engine for tests through an interface that is fetched once and then shared. The
 * refinement feeds each step's output buffer to the next and records the return codes instead of
 * stopping at a failure, so the caller has to check them.
 */
#include "cutout-engine/tests/support/EngineCalls.h"

#include <stdexcept>

namespace Maskwright::Testing {
namespace {

uint32_t length(const std::vector<uint8_t>& v) { return static_cast<uint32_t>(v.size()); }

struct Activation {
  IWrappCutOutStatics* statics = nullptr;
  Activation() {
    void* factory = nullptr;
    if (DllGetActivationFactory(kRuntimeClassName, &factory) != OK) throw std::runtime_error("no factory");
    statics = static_cast<IWrappCutOutStatics*>(factory);
  }
  ~Activation() { statics->Release(); }
};

}  // namespace

IWrappCutOutStatics& engine() {
  // Built on the first call. If the constructor throws, nothing is kept and the next call tries
  // again.
  static const Activation activation;
  return *activation.statics;
}

Refinement refine(const std::vector<uint8_t>& bgra, const std::vector<uint8_t>& paint, int32_t width, int32_t height,
                  int32_t brush_size) {
  Refinement r;
  // The engine writes into memory the caller provides, so both outputs get their full size first.
  r.lab.assign(bgra.size(), 0);
  r.refined.assign(paint.size(), 0);
  auto& e = engine();
  r.read_code = e.readFromImage(length(bgra), bgra.data(), width, height, length(r.lab), r.lab.data(), width, height);
  r.shrink_code = e.shrinkMaskInBuffer(length(r.lab), r.lab.data(), width, height, length(paint), paint.data(), width,
                                       height, length(r.refined), r.refined.data(), width, height, brush_size);
  // Smoothing works in place; the copy preserves the result before it.
  r.smoothed = r.refined;
  r.smooth_code = e.smoothBufferW(length(r.smoothed), r.smoothed.data(), width, height, 30);
  return r;
}

}  // namespace Maskwright::Testing
