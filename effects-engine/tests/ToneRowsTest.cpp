// The high pass against its formula and the shadow-highlight tone's
// row-by-row stages against its whole-picture form, on odd widths, and on
// pictures the blur refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/blur/HighPassRow.h"
#include "effects-engine/src/tone/MaxChannelLookup.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

TEST(ToneRows, HighPassIsTheFormula)
{
    for (const int32_t w : {7, 33, 67}) {
        for (const auto& [radius, passes] : {std::pair{2, 1}, std::pair{3, 3}}) {
            const int32_t h = 9;
            TestImage image(w, h, 4, 5 + static_cast<uint32_t>(w)), blurred(w, h), whole(w, h);
            ImageView in = image.view(), b = blurred.view(), o = whole.view();
            const int32_t window = 2 * radius + 1;
            ASSERT_EQ(box_blur(&in, &b, 0, 0, window, window, nullptr, 0, passes, nullptr), OK);
            std::vector<uint8_t> expected(image.bytes.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                expected[i] = i % 4 == kAlpha ? 255 : clamp_byte(image.bytes[i] - blurred.bytes[i] + 128);
            }
            high_pass(&in, &o, radius, passes, nullptr);
            ASSERT_EQ(whole.bytes, expected) << w << " " << radius;
        }
    }
}

TEST(ToneRows, BothHighPassRowFormsAreTheFormula)
{
    // Random bytes meet every difference's sign and both clamps; the last
    // run of each width writes over the blurred row.
    for (const int32_t n : {1, 15, 16, 17, 50}) {
        const std::vector<uint8_t> in = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), n);
        const std::vector<uint8_t> blurred = Filterwerk::Test::random_bytes(in.size(), 7 * n);
        std::vector<uint8_t> expected(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            expected[i] = i % 4 == kAlpha ? 255 : clamp_byte(in[i] - blurred[i] + 128);
        }
        for (const bool vector : {true, false}) {
            std::vector<uint8_t> out(in.size()), over = blurred;
            high_pass_row(in.data(), blurred.data(), out.data(), n, vector);
            EXPECT_EQ(out, expected) << n << " " << vector;
            high_pass_row(in.data(), over.data(), over.data(), n, vector);
            EXPECT_EQ(over, expected) << n << " " << vector;
        }
    }
}

TEST(ToneRows, BothLookUpsByTheLargestChannelGiveTheTableEntry)
{
    int32_t table[256];
    for (int32_t i = 0; i < 256; ++i) {
        table[i] = (i * 2654435761u >> 7) % 65536 - 32768;
    }
    // Every value as red, green and blue in turn, the others below it, and
    // random pixels; alpha above the colour bytes must not count.
    std::vector<uint8_t> pixels = Filterwerk::Test::random_bytes(4 * 1000, 3);
    for (int32_t v = 0; v < 256; ++v) {
        for (int c = kRed; c <= kBlue; ++c) {
            uint8_t* p = pixels.data() + 4 * (3 * v + c - kRed);
            p[kAlpha] = 255;
            p[kRed] = p[kGreen] = p[kBlue] = static_cast<uint8_t>(v / 2);
            p[c] = static_cast<uint8_t>(v);
        }
    }
    for (const int32_t n : {1, 15, 17, 768, 1000}) {
        std::vector<int32_t> expected(n);
        for (int32_t x = 0; x < n; ++x) {
            expected[x] = table[std::max({pixels[4 * x + kRed], pixels[4 * x + kGreen], pixels[4 * x + kBlue]})];
        }
        for (const bool vector : {true, false}) {
            std::vector<int32_t> out(n);
            max_channel_lookup(pixels.data(), n, table, out.data(), vector);
            EXPECT_EQ(out, expected) << n << " " << vector;
        }
    }
}

TEST(ToneRows, StagesAfterTheToneSeeEachToneRow)
{
    // Inverts red, green and blue of a row, a stage that shows when it runs
    // on a row the tone has not reached or twice.
    const auto invert = [](ImageView* image, int32_t y) {
        uint8_t* row = image->row(y);
        for (int32_t i = 0; i < 4 * image->width; ++i) {
            row[i] = i % 4 == kAlpha ? row[i] : static_cast<uint8_t>(255 - row[i]);
        }
    };
    // 40 x 23 takes the blur of window 21; 15 x 23 is refused by it and keeps
    // its bytes through the tone, the stage still running on each row.
    for (const int32_t w : {15, 40}) {
        for (const int32_t saturation : {0, 10}) {
            TestImage image(w, 23, 4, 90 + static_cast<uint32_t>(w)), fused = image;
            ImageView s = image.view(), f = fused.view();
            shadow_highlight_tone(&s, &s, 2.69f, 8.11f, 1.98f, 4.94f, 30, saturation, nullptr);
            for (int32_t y = 0; y < s.height; ++y) {
                invert(&s, y);
            }
            shadow_highlight_tone(&f, &f, 2.69f, 8.11f, 1.98f, 4.94f, 30, saturation, nullptr,
                                  [&](int32_t y) { invert(&f, y); });
            EXPECT_EQ(fused.bytes, image.bytes) << w << " " << saturation;
        }
    }
}

TEST(ToneRows, TheToneGivesThePlainBytesAtEveryLevel)
{
    if (!isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "the vector rows need AVX2";
    }
    const IsaCap before = isa_cap();
    // Widths with and without a tail past the vector steps; a blur of 1
    // tones each pixel by itself, so the black ones (largest channel 0) and
    // the white ones meet the quotient unblurred.
    for (const int32_t w : {7, 40, 133}) {
        for (const int32_t blur : {1, 30}) {
            TestImage image(w, 23, 4, 70 + static_cast<uint32_t>(w));
            for (int32_t x = 0; x < w; x += 3) {
                std::fill_n(image.at(x, x % 23), 4, static_cast<uint8_t>(x % 2 == 0 ? 0 : 255));
            }
            std::vector<std::vector<uint8_t>> outs;
            for (const IsaCap cap : {IsaCap::plain, before}) {
                set_isa_cap(cap);
                TestImage out = image;
                ImageView o = out.view();
                shadow_highlight_tone(&o, &o, 2.69f, 8.11f, 1.98f, 4.94f, blur, 10, nullptr);
                outs.push_back(out.bytes);
            }
            set_isa_cap(before);
            EXPECT_EQ(outs[0], outs[1]) << w << " " << blur;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
