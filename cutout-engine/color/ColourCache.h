#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Maskwright {

// A direct-mapped memo of a pure function of a 24-bit colour. Pictures
// repeat colours a great deal (neighbours often share their exact bytes), so
// remembering the last result for each slot spares most of the costly
// evaluations while every result stays exactly what the function gives.
template <class Value>
class ColourCache {
public:
  explicit ColourCache(int bits = 16) : mask_((uint32_t{1} << bits) - 1), slots_(std::size_t{1} << bits) {}

  // Room in proportion to the picture, from 2^8 to 2^16 slots.
  static int bits_for(int64_t pixels) {
    int bits = 8;
    while (bits < 16 && (int64_t{1} << bits) < pixels) ++bits;
    return bits;
  }

  template <class Compute>
  Value get(uint8_t c0, uint8_t c1, uint8_t c2, Compute&& compute) {
    const uint32_t key = uint32_t{c0} << 16 | uint32_t{c1} << 8 | uint32_t{c2};
    Slot& slot = slots_[(key * 2654435761u) >> 8 & mask_];
    if (slot.key != (key | kFilled)) {
      slot.key = key | kFilled;
      slot.value = compute();
    }
    return slot.value;
  }

private:
  static constexpr uint32_t kFilled = uint32_t{1} << 24;
  struct Slot {
    uint32_t key = 0;
    Value value{};
  };
  uint32_t mask_;
  std::vector<Slot> slots_;
};

}  // namespace Maskwright
