#include "cutout-engine/segmentation/SeedSource.h"

#include <atomic>

namespace Maskwright {
namespace {

// Bit 32 set: a test seed is in force, in the low 32 bits.
std::atomic<uint64_t> g_test_seed{0};
constexpr uint64_t kSeedSet = uint64_t{1} << 32;

}  // namespace

SeedSource::SeedSource() {
  const uint64_t test_seed = g_test_seed.load(std::memory_order_relaxed);
  if (test_seed & kSeedSet) {
    fixed_.seed(static_cast<uint32_t>(test_seed));
  } else {
    device_ = std::make_unique<std::random_device>();
  }
}

uint32_t SeedSource::next() { return device_ ? (*device_)() : static_cast<uint32_t>(fixed_()); }

void SeedSource::set_test_seed(bool enabled, uint32_t seed) {
  g_test_seed.store(enabled ? kSeedSet | seed : 0, std::memory_order_relaxed);
}

}  // namespace Maskwright
