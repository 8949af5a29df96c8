// The fade convention and sepia through the public statics, against values
// worked out here from their formulas: the weight w = the low byte of
// trunc((1 - fade / 100) x 255) in floats, each byte (effect x w + source x
// (255 - w)) / 255; sepia's channels min(trunc(weighted sum), 255) in floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

constexpr int32_t kWidth = 7, kHeight = 3;
// Caller byte order.
constexpr int kB = 0, kG = 1, kR = 2, kA = 3;

int32_t fade_weight(int32_t fade) { return static_cast<int32_t>((1.0f - static_cast<float>(fade) / 100.0f) * 255.0f) & 0xFF; }

uint8_t mixed(int32_t effect, int32_t source, int32_t w) { return static_cast<uint8_t>((effect * w + source * (255 - w)) / 255); }

// A picture with black, white and transparent pixels besides random ones.
std::vector<uint8_t> picture(uint32_t seed)
{
    std::vector<uint8_t> bytes = Test::random_bytes(kWidth * kHeight * 4, seed);
    std::fill_n(bytes.begin(), 4, uint8_t{0});
    std::fill_n(bytes.begin() + 4, 4, uint8_t{255});
    return bytes;
}

// An earlier result of white over a black source comes back as the weight
// itself in every byte.
TEST(FadeFormula, WeightsOfTheFadeExamples)
{
    const std::pair<int32_t, int32_t> examples[] = {{1, 252}, {10, 229}, {25, 191}, {50, 127},
                                                    {75, 63}, {90, 25},  {99, 2}};
    const std::vector<uint8_t> black(kWidth * kHeight * 4, 0);
    const uint32_t n = static_cast<uint32_t>(black.size());
    for (const auto& [fade, weight] : examples) {
        ASSERT_EQ(fade_weight(fade), weight) << fade;
        std::vector<uint8_t> dst(black.size(), 255);
        ASSERT_EQ(effects_wrapper_statics().fade_Effects(n, black.data(), kWidth, kHeight, n, dst.data(), kWidth,
                                                         kHeight, fade, false, -1),
                  OK);
        EXPECT_EQ(dst, std::vector<uint8_t>(black.size(), static_cast<uint8_t>(weight))) << fade;
    }
}

TEST(FadeFormula, FadeEffectsMixesTheEarlierResultWithTheSource)
{
    const std::vector<uint8_t> source = picture(31), earlier = picture(32);
    const uint32_t n = static_cast<uint32_t>(source.size());
    for (const int32_t fade : {0, 1, 37, 50, 99, 100}) {
        std::vector<uint8_t> dst = earlier;
        ASSERT_EQ(effects_wrapper_statics().fade_Effects(n, source.data(), kWidth, kHeight, n, dst.data(), kWidth,
                                                         kHeight, fade, false, -1),
                  OK);
        for (size_t i = 0; i < dst.size(); ++i) {
            const uint8_t expected =
                fade == 0 ? earlier[i] : fade == 100 ? source[i] : mixed(earlier[i], source[i], fade_weight(fade));
            ASSERT_EQ(dst[i], expected) << "fade " << fade << " byte " << i;
        }
    }
}

TEST(FadeFormula, SepiaAndItsFade)
{
    const std::vector<uint8_t> source = picture(33);
    const uint32_t n = static_cast<uint32_t>(source.size());
    for (const int32_t fade : {0, 50, 100, 25}) {
        std::vector<uint8_t> dst(source.size(), 0x5A);
        ASSERT_EQ(effects_wrapper_statics().effect_sepia(n, source.data(), kWidth, kHeight, n, dst.data(), kWidth,
                                                         kHeight, fade, false, -1),
                  OK);
        for (size_t p = 0; p < source.size(); p += 4) {
            const float r = source[p + kR], g = source[p + kG], b = source[p + kB];
            uint8_t effect[4];
            effect[kR] = static_cast<uint8_t>(std::min(static_cast<int32_t>(0.393f * r + 0.769f * g + 0.189f * b), 255));
            effect[kG] = static_cast<uint8_t>(std::min(static_cast<int32_t>(0.349f * r + 0.686f * g + 0.168f * b), 255));
            effect[kB] = static_cast<uint8_t>(std::min(static_cast<int32_t>(0.272f * r + 0.534f * g + 0.131f * b), 255));
            effect[kA] = source[p + kA];
            for (int c = 0; c < 4; ++c) {
                // fade 50: (effect x 127 + source x 128) / 255
                const uint8_t expected = fade == 0     ? effect[c]
                                         : fade == 100 ? source[p + c]
                                         : fade == 50  ? static_cast<uint8_t>((effect[c] * 127 + source[p + c] * 128) / 255)
                                                       : mixed(effect[c], source[p + c], fade_weight(fade));
                ASSERT_EQ(dst[p + c], expected) << "fade " << fade << " pixel " << p / 4 << " byte " << c;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
