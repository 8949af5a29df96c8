/*
 * Supplies repeatable random bytes and a small packed image that owns its pixels and lends them to
 * the engine as an ImageView.
 */
#pragma once
// Small pixel buffers for the engine tests.
#include <cstdint>
#include <random>
#include <vector>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk::Test {

// The same seed and count give the same bytes, so a failing test can be repeated.
inline std::vector<uint8_t> random_bytes(size_t count, uint32_t seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> bytes(count);
    for (auto& b : bytes) {
        b = static_cast<uint8_t>(byte(generator));
    }
    return bytes;
}

// A packed image over a byte vector of the right size.
struct TestImage {
    // Seed 0 stands for an all-zero image; any other seed fills it with random bytes.
    TestImage(int32_t width, int32_t height, int32_t element_bytes = 4, uint32_t seed = 0)
        : element_bytes(element_bytes),
          bytes(seed == 0 ? std::vector<uint8_t>(static_cast<size_t>(width) * height * element_bytes)
                          : random_bytes(static_cast<size_t>(width) * height * element_bytes, seed)),
          width(width),
          height(height)
    {
    }
    // The view borrows bytes, so the TestImage must outlive it.
    ImageView view() { return ImageView{bytes.data(), height, width, width * element_bytes}; }
    uint8_t* at(int32_t x, int32_t y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * element_bytes; }

    int32_t element_bytes;
    std::vector<uint8_t> bytes;
    int32_t width;
    int32_t height;
};

}  // namespace Filterwerk::Test
