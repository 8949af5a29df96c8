#pragma once
// Pictures and comparisons for the tests of the second operation families.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include <random>

namespace Filterwerk::Test {

// A packed test image that hands out a pointer to its view, as the cores
// take them; a seed fills it with random bytes.
struct Picture {
    Picture(int32_t width, int32_t height, int32_t element_bytes = 4, uint32_t seed = 0)
        : element_bytes(element_bytes),
          bytes(static_cast<size_t>(width) * height * element_bytes),
          width(width),
          height(height)
    {
        if (seed != 0) {
            std::mt19937 generator(seed);
            std::uniform_int_distribution<int> byte(0, 255);
            for (auto& b : bytes) {
                b = static_cast<uint8_t>(byte(generator));
            }
        }
    }
    ImageView view() { return ImageView{bytes.data(), height, width, width * element_bytes}; }
    const ImageView* get_view()
    {
        cached = view();
        return &cached;
    }
    uint8_t* at(int32_t x, int32_t y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * element_bytes; }

    int32_t element_bytes;
    std::vector<uint8_t> bytes;
    int32_t width;
    int32_t height;
    ImageView cached{};
};

// An opaque picture whose pixels come from fn(x, y) -> (red, green, blue).
inline Picture make_picture(int32_t w, int32_t h, const std::function<void(int32_t, int32_t, uint8_t*)>& fn)
{
    Picture image(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = image.at(x, y);
            p[kAlpha] = 255;
            fn(x, y, p + 1);
        }
    }
    return image;
}

inline Picture flat_picture(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b)
{
    return make_picture(w, h, [&](int32_t, int32_t, uint8_t* p) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
    });
}

// Random opaque colours.
inline Picture random_picture(int32_t w, int32_t h, uint32_t seed)
{
    Picture image(w, h, 4, seed);
    for (int32_t i = 0; i < w * h; ++i) {
        image.bytes[4 * static_cast<size_t>(i)] = 255;
    }
    return image;
}

inline int max_channel_difference(const Picture& a, const Picture& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.bytes.size(); ++i) {
        if (i % 4 != 0) {
            worst = std::max(worst, std::abs(a.bytes[i] - b.bytes[i]));
        }
    }
    return worst;
}

// An interrupt slot of our own for calling cores directly.
struct Flag {
    std::atomic<int32_t> value{0};
    InterruptFlag get() const { return &value; }
};

}  // namespace Filterwerk::Test
