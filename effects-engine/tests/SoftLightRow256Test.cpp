// The AVX2 soft light of the radial gradient against the plain formula:
// every colour at weights and gradient bytes that vary by pixel (every
// chroma and luma, so every hue and each way it clips), and every grey at
// every weight and gradient byte (every mixed byte meets every weight and
// gradient byte there, as a grey's hue is itself).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/blend/SoftLightHue.h"
#include "effects-engine/src/blend/SoftLightRow256.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/EveryColourRows.h"

namespace Filterwerk {
namespace {

// The soft light pixel by pixel, as the plain row has it.
void plain_soft_light(uint8_t* row, const uint8_t* weight, int32_t n, const uint8_t* const (&colour)[3])
{
    for (int32_t x = 0; x < n; ++x) {
        uint8_t* const p = row + 4 * x;
        const int32_t v[3] = {p[kRed], p[kGreen], p[kBlue]};
        const HueBytes h = soft_light_hue(chroma_of(v[0], v[1], v[2]), luma_q14(v[0], v[1], v[2]));
        const int32_t hue[3] = {h.red, h.green, h.blue};
        for (int c = 0; c < 3; ++c) {
            const int32_t m = quotient<100>(hue[c] * 49 + v[c] * 51);
            p[kRed + c] = static_cast<uint8_t>(soft_light_gradient(m, weight[x], 2 * colour[c][x] - 255));
        }
    }
}

struct SoftLightInput {
    const char* name;
    int32_t width, height;
    // Fills row y's pixels, weights and gradient bytes.
    void (*fill)(int32_t y, int32_t width, uint8_t* row, uint8_t* weight, uint8_t* const (&colour)[3]);
};

void every_colour(int32_t y, int32_t width, uint8_t* row, uint8_t* weight, uint8_t* const (&colour)[3])
{
    Test::every_colour_row(row, width, y);
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t i = static_cast<uint32_t>(y) * static_cast<uint32_t>(width) + static_cast<uint32_t>(x);
        const uint32_t mixed = i * 2654435761u;
        weight[x] = static_cast<uint8_t>(mixed >> 24);
        for (int c = 0; c < 3; ++c) {
            colour[c][x] = static_cast<uint8_t>(mixed >> (8 * c));
        }
    }
}

// Row y: weight y / 256, gradient bytes from y % 256; column x: grey x.
void every_grey(int32_t y, int32_t width, uint8_t* row, uint8_t* weight, uint8_t* const (&colour)[3])
{
    for (int32_t x = 0; x < width; ++x) {
        for (int c = 0; c < 4; ++c) {
            row[4 * x + c] = static_cast<uint8_t>(c == kAlpha ? x * 3 : x);
        }
        weight[x] = static_cast<uint8_t>(y >> 8);
        colour[0][x] = static_cast<uint8_t>(y);
        colour[1][x] = static_cast<uint8_t>(255 - y);
        colour[2][x] = static_cast<uint8_t>(y * 37);
    }
}

TEST(SoftLightRow256, GivesThePlainBytesOnEveryInput)
{
    if (!isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "no AVX2 here, or FILTERWERK_ISA caps it";
    }
    const SoftLightInput inputs[] = {
        {"every colour", 4093, 4100, every_colour},
        {"every grey, weight and gradient byte", 256, 65536, every_grey},
    };
    for (const SoftLightInput& input : inputs) {
        const auto w = static_cast<size_t>(input.width);
        std::vector<uint8_t> source(4 * w), want(4 * w), got(4 * w), weight(w), planes(3 * w);
        uint8_t* const colour[3] = {planes.data(), planes.data() + w, planes.data() + 2 * w};
        const uint8_t* const colour_in[3] = {colour[0], colour[1], colour[2]};
        const int32_t steps = input.width / 16 * 16;
        int64_t mismatches = 0, changed = 0, wrong_counts = 0;
        for (int32_t y = 0; y < input.height; ++y) {
            input.fill(y, input.width, source.data(), weight.data(), colour);
            want = source;
            plain_soft_light(want.data(), weight.data(), steps, colour_in);
            got = source;
            wrong_counts += soft_light_steps_avx2(got.data(), weight.data(), input.width, colour[0], colour[1],
                                                  colour[2]) != steps;
            // The pixels past the whole steps are the caller's and stay as they were.
            mismatches += got != want;
            changed += want != source;
        }
        EXPECT_EQ(wrong_counts, 0) << input.name;
        EXPECT_EQ(mismatches, 0) << input.name;
        EXPECT_GT(changed, input.height / 2) << input.name;
    }
}

}  // namespace
}  // namespace Filterwerk
