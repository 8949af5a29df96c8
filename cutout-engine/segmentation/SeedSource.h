#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace Maskwright {

// The engine's own source of seeds for the colour components: the system's
// random device, unless a test has fixed a seed (see WrappCutOut.h), in which
// case a generator seeded with it makes every segmentation repeatable.
class SeedSource {
public:
  SeedSource();
  uint32_t next();

  // Used by the test hook; seeds only the segmentations started afterwards.
  static void set_test_seed(bool enabled, uint32_t seed);

private:
  std::unique_ptr<std::random_device> device_;
  std::mt19937 fixed_;
};

}  // namespace Maskwright
