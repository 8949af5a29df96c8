// The processor-specific fast paths (AVX-512 VBMI and AVX2 table look-ups,
// whichever FILTERWERK_ISA and the processor allow) against the
// portable loops, on odd widths so that full blocks and masked tails both
// run, and the exact arithmetic forms they and the vectorised loops use, over
// their whole input range.
// Where the processor lacks the fast path both sides are the plain loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::random_bytes;
using Filterwerk::Test::TestImage;

constexpr int32_t kWidths[] = {1, 3, 15, 16, 17, 63, 64, 65, 131, 301};

TEST(FastPaths, ExactQuotientsOfByteProducts)
{
    for (uint32_t x = 0; x <= kMaxByteProduct; ++x) {
        ASSERT_EQ(div255_of_product(x), x / 255) << x;
        ASSERT_EQ(div255_of_product16(static_cast<uint16_t>(x)), x / 255) << x;
        ASSERT_EQ(div127_of_product(x), x / 127) << x;
    }
}

TEST(FastPaths, QuotientsByMultiplication)
{
    for (const uint32_t d : {1u, 2u, 3u, 7u, 100u, 127u, 255u, 256u, 1000u, 4097u, 65535u}) {
        const ByteQuotient q = byte_quotient_of(d);
        // Every dividend the colour matrix passes (0 .. 256 d), and the top
        // of the range.
        for (uint32_t a = 0; a <= 256 * d; ++a) {
            ASSERT_EQ(quotient(a, q), a / d) << a << " " << d;
        }
        for (uint32_t a = (1u << 24) - 70000; a < (1u << 24); ++a) {
            ASSERT_EQ(quotient(a, q), a / d) << a << " " << d;
        }
    }
}

TEST(FastPaths, HsvSaturationEqualsTheReciprocalTable)
{
    for (int32_t max = -1; max <= 255; ++max) {
        for (int32_t min = 0; min <= std::max(max, 0); ++min) {
            const int32_t at = max <= 0 ? 0 : max;
            const int32_t expected = max <= 0 ? 0 : ((max - min) * kReciprocal[at] + 2048) >> 12;
            ASSERT_EQ(hsv_saturation(max, min), expected) << max << " " << min;
        }
    }
}

TEST(FastPaths, TableLookupsEqualThePlainLoop)
{
    const std::vector<uint8_t> tables = random_bytes(4 * 256, 5);
    const uint8_t* t[4] = {tables.data(), tables.data() + 256, tables.data() + 512, tables.data() + 768};
    struct Case {
        const uint8_t *alpha, *red, *green, *blue;
    };
    const Case cases[] = {{nullptr, t[1], t[2], t[3]}, {t[0], t[1], t[2], t[3]}, {nullptr, nullptr, t[2], nullptr}};
    for (const int32_t w : kWidths) {
        const std::vector<uint8_t> in = random_bytes(4 * static_cast<size_t>(w), 100 + w);
        for (const Case& c : cases) {
            std::vector<uint8_t> fast(in.size() + 64, 7), plain(in.size() + 64, 7);
            lookup_row4(in.data(), fast.data(), w, c.alpha, c.red, c.green, c.blue);
            byte_lookup_detail::plain_row4(in.data(), plain.data(), w, c.alpha, c.red, c.green, c.blue);
            // Nothing past the row is written.
            ASSERT_EQ(fast, plain) << w;
            std::vector<uint8_t> in_place = in;
            lookup_row4(in_place.data(), in_place.data(), w, c.alpha, c.red, c.green, c.blue);
            ASSERT_TRUE(std::equal(in_place.begin(), in_place.end(), plain.begin())) << w;
        }
        std::vector<uint8_t> fast(in.size() + 64, 9), plain(in.size() + 64, 9);
        const int32_t n = 4 * w - 1;
        lookup_row1(in.data(), fast.data(), n, t[3]);
        byte_lookup_detail::plain_row1(in.data(), plain.data(), n, t[3]);
        ASSERT_EQ(fast, plain) << w;
    }
}

// Every byte value in every channel and in every lane of a block (the 257
// pixels step each channel by a different stride, so each value meets each
// position), into rows starting at every pixel offset of a 64-byte line and
// one not at a pixel, where the streamed form starts or skips its stores
// past the cache.
TEST(FastPaths, TableLookupsMeetEveryByteInEveryLane)
{
    const std::vector<uint8_t> tables = random_bytes(4 * 256, 6);
    const uint8_t* t[4] = {tables.data(), tables.data() + 256, tables.data() + 512, tables.data() + 768};
    constexpr int32_t kPixels = 4 * 257;
    std::vector<uint8_t> in(4 * kPixels);
    for (int32_t i = 0; i < kPixels; ++i) {
        for (int32_t c = 0; c < 4; ++c) {
            in[4 * i + c] = static_cast<uint8_t>(i * (2 * c + 1) + c);
        }
    }
    using Row4 = void (*)(const uint8_t*, uint8_t*, int32_t, const uint8_t*, const uint8_t*, const uint8_t*,
                          const uint8_t*);
    for (const Row4 row : {Row4{lookup_row4}, Row4{lookup_row4_streamed}}) {
        for (const uint8_t* alpha : {static_cast<const uint8_t*>(nullptr), t[0]}) {
            for (int32_t offset = 0; offset <= 64; offset += offset < 60 ? 4 : 1) {
                std::vector<uint8_t> fast(in.size() + 128, 3), plain(in.size() + 128, 3);
                row(in.data(), fast.data() + offset, kPixels, alpha, t[1], t[2], t[3]);
                byte_lookup_detail::plain_row4(in.data(), plain.data() + offset, kPixels, alpha, t[1], t[2], t[3]);
                ASSERT_EQ(fast, plain) << offset << (alpha != nullptr ? " with alpha" : "");
            }
        }
    }
    std::vector<uint8_t> fast(in.size()), plain(in.size());
    lookup_row1(in.data(), fast.data(), static_cast<int32_t>(in.size()), t[2]);
    byte_lookup_detail::plain_row1(in.data(), plain.data(), static_cast<int32_t>(in.size()), t[2]);
    EXPECT_EQ(fast, plain);
}

// Selective colour adjustments over the whole range (cyan, magenta, yellow,
// black) for every class.
constexpr int16_t kReds[4] = {25, -100, 17, 40}, kYellows[4] = {-8, 25, -5, -30}, kGreens[4] = {100, 66, 3, 0},
                  kCyans[4] = {-55, 12, 90, 7}, kBlues[4] = {3, -1, 2, 100}, kMagentas[4] = {0, 0, -77, 0},
                  kWhites[4] = {0, 0, 14, -100}, kNeutrals[4] = {11, -5, 10, 5}, kBlacks[4] = {-3, 9, -1, 10};
const int16_t* const kEveryClass[9] = {kReds,     kYellows, kGreens,   kCyans, kBlues,
                                       kMagentas, kWhites,  kNeutrals, kBlacks};

TEST(FastPaths, SelectiveColourEqualsThePlainLoop)
{
    // The adjustments above, some classes absent, relative and absolute.
    const int16_t* const some[9] = {kReds, nullptr, nullptr, kCyans, nullptr, kMagentas, kWhites, nullptr, kBlacks};
    for (const bool relative : {true, false}) {
        for (const int16_t* const* adjustments : {kEveryClass, some}) {
            const SelectiveColour colour(adjustments, relative);
            for (const int32_t w : kWidths) {
                std::vector<uint8_t> in = random_bytes(4 * static_cast<size_t>(w), 300 + w);
                // Greys and near-greys too, where the classes tie.
                for (int32_t x = 0; x < w; x += 3) {
                    in[4 * x + 2] = in[4 * x + 1];
                    in[4 * x + 3] = static_cast<uint8_t>(in[4 * x + 1] + (x % 2));
                }
                std::vector<uint8_t> fast(in.size() + 64, 5), plain(in.size() + 64, 5);
                colour.row(in.data(), fast.data(), w);
                colour.plain_row(in.data(), plain.data(), w);
                ASSERT_EQ(fast, plain) << w << " " << relative;
                std::vector<uint8_t> in_place = in;
                colour.row(in_place.data(), in_place.data(), w);
                // In place the alpha bytes stay the input's.
                for (int32_t x = 0; x < w; ++x) {
                    ASSERT_EQ(in_place[4 * x], in[4 * x]);
                    ASSERT_EQ(0, std::memcmp(&in_place[4 * x + 1], &plain[4 * x + 1], 3)) << w << " " << x;
                }
            }
        }
    }
}

// Every colour once, in rows of 4096 pixels (whole vector steps), relative
// with every class adjusted, absolute with some absent, and relative with
// combined adjustments of 128 (the largest the AVX2 form computes), 129,
// 134 and 300 (which it looks up).
TEST(FastPaths, SelectiveColourMeetsEveryColour)
{
    const int16_t* const some[9] = {nullptr, kYellows, kGreens, nullptr, kBlues, nullptr, kWhites, kNeutrals, nullptr};
    const int16_t most[4] = {100, 100, 100, 100}, edge[4] = {60, 64, -100, 43}, near[4] = {64, 0, 0, 40};
    const int16_t* const large[9] = {most, edge, near, kCyans, nullptr, nullptr, nullptr, nullptr, nullptr};
    const SelectiveColour colours[] = {SelectiveColour(kEveryClass, true), SelectiveColour(some, false),
                                       SelectiveColour(large, true)};
    constexpr int32_t kRow = 4096;
    std::vector<uint8_t> in(4 * kRow), fast(4 * kRow), plain(4 * kRow);
    for (int32_t start = 0; start < (1 << 24); start += kRow) {
        for (int32_t x = 0; x < kRow; ++x) {
            const int32_t colour = start + x;
            const uint8_t pixel[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(colour >> 16),
                                      static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
            std::memcpy(&in[4 * x], pixel, 4);
        }
        for (const SelectiveColour& colour : colours) {
            std::fill(fast.begin(), fast.end(), 1);
            std::fill(plain.begin(), plain.end(), 1);
            colour.row(in.data(), fast.data(), kRow);
            colour.plain_row(in.data(), plain.data(), kRow);
            ASSERT_EQ(fast, plain) << start;
        }
    }
}

// The matrix with identity columns (copied bytes), sums below 0 and far
// above 255 d, offsets that wrap in 16 bits, in place and into other memory.
TEST(FastPaths, ColourMatrixEqualsTheFormula)
{
    const int16_t warm[16] = {100, 0, 0, 0, 0, 100, 0, 14, 0, 0, 100, 14, 0, 0, 0, 72};
    const int16_t wild[16] = {255, -300, 0, 32767, 0, 255, 7, -32768, 0, 0, 255, 12, 0, 1, -9, 0};
    const int16_t pre[4] = {0, 32700, -5, 0};
    const int32_t post[4] = {0, -1000, 90000, 0};
    struct Case {
        const int16_t* matrix;
        int32_t divisor;
        const int16_t* pre;
        const int32_t* post;
    };
    const Case cases[] = {{warm, 100, nullptr, nullptr}, {wild, 255, pre, post}, {wild, 1, nullptr, post},
                          {warm, 65535, pre, nullptr}, {wild, 70000, pre, post}, {warm, -3, nullptr, nullptr}};
    for (const Case& c : cases) {
        for (const int32_t w : kWidths) {
            TestImage image(w, 3, 4, 900 + w), out(w, 3);
            ImageView in = image.view(), to = out.view();
            ASSERT_EQ(color_matrix4x4(&in, &to, c.matrix, c.divisor, c.pre, c.post), 0);
            for (int32_t p = 0; p < 3 * w; ++p) {
                for (int k = 0; k < 4; ++k) {
                    int32_t s = c.post != nullptr ? c.post[k] : 0;
                    for (int j = 0; j < 4; ++j) {
                        const int32_t offset = c.pre != nullptr ? c.pre[j] : 0;
                        s += c.matrix[4 * j + k] * static_cast<int16_t>(image.bytes[4 * p + j] + offset);
                    }
                    ASSERT_EQ(out.bytes[4 * p + k], std::clamp(s / c.divisor, 0, 255)) << w << " " << c.divisor;
                }
            }
            ASSERT_EQ(color_matrix4x4(&in, &in, c.matrix, c.divisor, c.pre, c.post), 0);
            ASSERT_EQ(image.bytes, out.bytes) << w << " " << c.divisor;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
