// The drama look's overlay and tone against their formula on every pair of
// a byte and a grey, in both paths, on an odd width and in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/looks/DramaOverlayRow.h"

namespace Filterwerk {
namespace {

TEST(DramaOverlayRow, EveryByteAndGreyGivesTheFormula)
{
    constexpr int32_t n = 65536 + 5;
    std::vector<uint8_t> in(4 * static_cast<size_t>(n)), grey(n), tone(256);
    for (int32_t i = 0; i < 256; ++i) {
        tone[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    // Red meets every grey at every byte; green and blue other mixes.
    for (int32_t x = 0; x < n; ++x) {
        grey[x] = static_cast<uint8_t>(x >> 8);
        in[4 * x + kAlpha] = static_cast<uint8_t>(x * 3);
        in[4 * x + kRed] = static_cast<uint8_t>(x);
        in[4 * x + kGreen] = static_cast<uint8_t>(255 - x);
        in[4 * x + kBlue] = static_cast<uint8_t>(x * 7);
    }
    const auto overlay = [](int32_t v, int32_t h) {
        return v < 128 ? 2 * v * h / 255 : 255 - 2 * (255 - v) * (255 - h) / 255;
    };
    std::vector<uint8_t> want(in.size());
    for (int32_t x = 0; x < n; ++x) {
        want[4 * x + kAlpha] = 255;
        for (int c = kRed; c <= kBlue; ++c) {
            want[4 * x + c] = tone[overlay(in[4 * x + c], grey[x])];
        }
    }
    using Row = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int32_t);
    const std::vector<Row> paths{overlay_tone_row_plain, overlay_tone_row};
    for (const Row row : paths) {
        // Output at a cache line's start (whose whole blocks may be stored
        // past the cache) and one pixel after it.
        std::vector<uint8_t> buffer(in.size() + 128);
        const auto line = reinterpret_cast<uintptr_t>(buffer.data()) % 64;
        for (const size_t shift : {size_t{0}, size_t{4}}) {
            uint8_t* const out = buffer.data() + (64 - line) % 64 + shift;
            row(in.data(), grey.data(), tone.data(), out, n);
            EXPECT_EQ(std::vector<uint8_t>(out, out + in.size()), want) << "shift " << shift;
        }
        std::vector<uint8_t> in_place = in;
        row(in_place.data(), grey.data(), tone.data(), in_place.data(), n);
        EXPECT_EQ(in_place, want);
    }
}

}  // namespace
}  // namespace Filterwerk
