// The colour effects and table looks have hand-written vector paths, checked
// here against their plain loops on odd widths, and integer row forms of
// float or whole-picture steps, checked against those steps over every
// input they can meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/StreamingStores.h"
#include "effects-engine/src/looks/DuskToneRow.h"
#include "effects-engine/src/colour/HslConversion.h"
#include "effects-engine/src/looks/ColourEffects.h"
#include "effects-engine/src/looks/GreyRow.h"
#include "effects-engine/src/looks/InvertRow.h"
#include "effects-engine/src/colour/LightnessGreyRow.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/looks/SharpenDodgerRow.h"
#include "effects-engine/src/tone/WeightedTableRow.h"
#include "support/EveryColourRows.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

// Each pixel's four bytes reversed: the engine's order to the caller's and
// back.
std::vector<uint8_t> reversed_pixels(std::vector<uint8_t> bytes)
{
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i + 4));
    }
    return bytes;
}

TEST(ColourEffectForms, InvertRowGivesThePlainBytesOnEveryPath)
{
    std::mt19937 random(7);
    std::vector<uint32_t> table(256 * 256);
    for (uint32_t& entry : table) {
        entry = static_cast<uint32_t>(random()) & 0xFFFFFF00u;
    }
    for (const int32_t n : {1, 7, 8, 9, 31, 67}) {
        std::vector<uint8_t> in(4 * static_cast<size_t>(n));
        for (uint8_t& byte : in) {
            byte = static_cast<uint8_t>(random());
        }
        for (const uint32_t flip : {0u, 0xFFFFFF00u}) {
            std::vector<uint8_t> plain(in.size()), fast(in.size(), 0xAB);
            invert_row_plain(in.data(), plain.data(), n, flip, table.data());
            invert_row(in.data(), fast.data(), n, flip, table.data());
            EXPECT_EQ(fast, plain) << n << " " << flip;
            if (invert_row_has_avx2()) {
                std::fill(fast.begin(), fast.end(), 0xAB);
                invert_row_avx2(in.data(), fast.data(), n, flip, table.data());
                EXPECT_EQ(fast, plain) << n << " " << flip;
            }
        }
    }
}

TEST(ColourEffectForms, WeightedTableRowGivesThePlainBytesOnEveryPath)
{
    std::mt19937 random(11);
    const std::vector<uint8_t> tables = Filterwerk::Test::random_bytes(kWeightedTablesSize, 7);
    for (const int32_t n : {1, 7, 8, 9, 31, 67}) {
        const std::vector<uint8_t> in =
            Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), static_cast<uint32_t>(n));
        std::vector<int32_t> weight(n);
        for (int32_t& k : weight) {
            k = static_cast<int32_t>(random() & 0xFFu);
        }
        weight[0] = 255;
        std::vector<uint8_t> plain = in, fast = in;
        weighted_table_row_plain(plain.data(), weight.data(), tables.data(), n);
        EXPECT_EQ(plain[1], tables[256 * 255 + in[1]]);
        weighted_table_row(fast.data(), weight.data(), tables.data(), n);
        EXPECT_EQ(fast, plain) << n;
        // The caller's byte order gives the same pixels, reversed.
        const std::vector<uint8_t> reversed_in = reversed_pixels(in);
        std::vector<uint8_t> caller = reversed_in;
        weighted_table_row_plain(caller.data(), weight.data(), tables.data(), n, PixelOrder::caller);
        EXPECT_EQ(reversed_pixels(caller), plain) << n;
        if (weighted_table_row_has_avx2()) {
            fast = in;
            weighted_table_row_avx2(fast.data(), weight.data(), tables.data(), n);
            EXPECT_EQ(fast, plain) << n;
            caller = reversed_in;
            weighted_table_row_avx2(caller.data(), weight.data(), tables.data(), n, PixelOrder::caller);
            EXPECT_EQ(reversed_pixels(caller), plain) << n;
        }
    }
}

// Rows of every channel value alone, every grey and random colours (so the
// lift meets every floor and byte it can), each pixel at every weight over
// the rows, two rows at once and one alone, in place too; then random rows
// of odd widths for the partial blocks: each vector path (AVX-512 VBMI,
// AVX2) against the plain one; the same for the profile of the weights.
TEST(ColourEffectForms, SharpenDodgerRowGivesThePlainBytesOnEveryPath)
{
    using Form = void (SharpenDodgerRow::*)(const DodgerRows&, const int32_t*, int32_t, PixelOrder) const;
    std::vector<std::pair<const char*, Form>> forms;
    if (SharpenDodgerRow::fast_path_available()) {
        forms.emplace_back("vbmi", &SharpenDodgerRow::run_vbmi);
    }
    if (SharpenDodgerRow::avx2_path_available()) {
        forms.emplace_back("avx2", &SharpenDodgerRow::run_avx2);
    }
    if (forms.empty()) {
        GTEST_SKIP() << "no AVX2 or AVX-512 VBMI form here";
    }
    std::mt19937 random(17);
    std::vector<uint8_t> pixels;
    for (int32_t v = 0; v < 256; ++v) {
        const auto b = static_cast<uint8_t>(v);
        pixels.insert(pixels.end(), {b, b, 0, 0, 7, 0, b, 0, 9, 0, 0, b, b, b, b, b});
    }
    for (int32_t i = 0; i < 301; ++i) {
        pixels.push_back(static_cast<uint8_t>(random()));
    }
    pixels.resize(pixels.size() / 4 * 4);
    const auto n = static_cast<int32_t>(pixels.size() / 4);
    SharpenDodgerRow look;
    std::vector<int32_t> weight(n);
    for (const auto& [name, form] : forms) {
        for (int32_t shift = 0; shift < 256; ++shift) {
            for (int32_t x = 0; x < n; ++x) {
                weight[x] = (x * 37 + shift) % 256;
            }
            std::vector<uint8_t> other(pixels.rbegin(), pixels.rend());
            std::vector<uint8_t> plain(pixels.size()), plain_other(pixels.size()), fast(pixels.size()),
                fast_other(pixels.size());
            look.run_plain({{pixels.data(), other.data()}, {plain.data(), plain_other.data()}, 2}, weight.data(), n);
            (look.*form)({{pixels.data(), other.data()}, {fast.data(), fast_other.data()}, 2}, weight.data(), n,
                         PixelOrder::engine);
            ASSERT_EQ(fast, plain) << name << " " << shift;
            ASSERT_EQ(fast_other, plain_other) << name << " " << shift;
            // The caller's byte order, on both paths.
            const std::vector<uint8_t> reversed = reversed_pixels(pixels);
            std::vector<uint8_t> caller(pixels.size());
            look.run_plain({{reversed.data(), nullptr}, {caller.data(), nullptr}, 1}, weight.data(), n,
                           PixelOrder::caller);
            ASSERT_EQ(reversed_pixels(caller), plain) << shift;
            (look.*form)({{reversed.data(), nullptr}, {caller.data(), nullptr}, 1}, weight.data(), n,
                         PixelOrder::caller);
            ASSERT_EQ(reversed_pixels(caller), plain) << name << " " << shift;
            (look.*form)({{other.data(), nullptr}, {other.data(), nullptr}, 1}, weight.data(), n,
                         PixelOrder::engine);
            ASSERT_EQ(other, plain_other) << name << " " << shift;
        }
    }
    // The profile of every index, and of a partial block.
    std::vector<int32_t> index(256 + 7), profile_plain(index.size());
    for (size_t i = 0; i < index.size(); ++i) {
        index[i] = static_cast<int32_t>((i * 7) % 256);
    }
    profile_plain = index;
    gradient_profile_row_plain(profile_plain.data(), static_cast<int32_t>(index.size()));
    gradient_profile_row(index.data(), static_cast<int32_t>(index.size()));
    EXPECT_EQ(index, profile_plain);
    for (const int32_t width : {1, 7, 15, 16, 17, 31, 48, 63, 64, 65, 67, 129, 1088}) {
        const std::vector<uint8_t> in =
            Filterwerk::Test::random_bytes(4 * static_cast<size_t>(width), static_cast<uint32_t>(width));
        std::vector<int32_t> k(width);
        for (int32_t& entry : k) {
            entry = static_cast<int32_t>(random() & 0xFFu);
        }
        std::vector<uint8_t> plain(in.size());
        look.run_plain({{in.data(), nullptr}, {plain.data(), nullptr}, 1}, k.data(), width);
        for (const auto& [name, form] : forms) {
            std::vector<uint8_t> fast(in.size(), 0xAB);
            (look.*form)({{in.data(), nullptr}, {fast.data(), nullptr}, 1}, k.data(), width, PixelOrder::engine);
            EXPECT_EQ(fast, plain) << name << " " << width;
        }
    }
}

// Every colour in rows of 4,093 pixels, and short rows for the tails, each
// mode (7 stands for any other) in both byte orders: the streamed lanes
// against the plain loop, into a line-aligned row, one 4 bytes past a line
// (whole pixels before the aligned stores) and one a byte past (no aligned
// store at all).
TEST(ColourEffectForms, StreamedGreyRowGivesThePlainBytes)
{
    constexpr int32_t kWidth = 4093, kRows = 4100;
    std::vector<uint8_t> in(4 * kWidth), plain(4 * kWidth);
    std::vector<uint8_t> out(4 * kWidth + 64 + 64);
    uint8_t* const line = out.data() + (64 - reinterpret_cast<uintptr_t>(out.data()) % 64) % 64;
    for (int32_t y = 0; y < kRows; ++y) {
        Filterwerk::Test::every_colour_row(in.data(), kWidth, y);
        const int32_t n = y < 40 ? y % 20 + 1 : kWidth;
        for (const int32_t mode : {0, 1, 2, 3, 7}) {
            for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
                grey_row(in.data(), plain.data(), n, mode, order);
                for (const int32_t offset : {0, 4, 1}) {
                    grey_row_streamed(in.data(), line + offset, n, mode, order);
                    stream_fence();
                    ASSERT_TRUE(std::equal(plain.begin(), plain.begin() + 4 * n, line + offset))
                        << "row " << y << " width " << n << " mode " << mode << " offset " << offset << " order "
                        << (order == PixelOrder::engine ? "engine" : "caller");
                }
            }
        }
    }
}

// A picture larger than the cache takes the streamed rows; its bytes are
// those of the plain rows, faded too.
TEST(ColourEffectForms, BlackAndWhiteOfAPictureLargerThanTheCache)
{
    constexpr int32_t kWidth = 2003;
    int32_t height = 1000;
    while (!streams(static_cast<size_t>(4) * kWidth * height) && height < 16000) {
        height *= 2;
    }
    if (!streams(static_cast<size_t>(4) * kWidth * height)) {
        GTEST_SKIP() << "the cache is larger than the pictures tried";
    }
    Filterwerk::Test::TestImage picture(kWidth, height, 4, 21);
    const ImageView source = picture.view();
    for (const int32_t fade : {0, 30}) {
        Filterwerk::Test::TestImage expected(kWidth, height), out(kWidth, height);
        const ImageView e = expected.view(), d = out.view();
        for (int32_t y = 0; y < height; ++y) {
            grey_row(source.row(y), e.row(y), kWidth, 0, PixelOrder::engine);
        }
        ASSERT_EQ(apply_fade(&source, &e, fade), OK);
        ASSERT_EQ(apply_blackandwhite(&source, &d, 0, fade, nullptr), OK);
        EXPECT_TRUE(out.bytes == expected.bytes) << "fade " << fade;
    }
}

// Every pair of largest and smallest channel, the middle one between them and
// the three in each order, plus one pixel for an odd tail: the integer grey
// against the float HSL conversion at saturation 0, apart and in place.
TEST(ColourEffectForms, LightnessGreyRowGivesTheHslGreyOfEveryPixel)
{
    std::vector<uint8_t> in;
    for (int32_t mx = 0; mx < 256; ++mx) {
        for (int32_t mn = 0; mn <= mx; ++mn) {
            const int32_t mid = mn + (mx - mn) / 3, order = (mx + mn) % 3;
            const uint8_t alpha = static_cast<uint8_t>(mx * 7 + mn);
            const int32_t channels[3][3] = {{mx, mid, mn}, {mn, mx, mid}, {mid, mn, mx}};
            in.insert(in.end(), {alpha, static_cast<uint8_t>(channels[order][0]),
                                 static_cast<uint8_t>(channels[order][1]), static_cast<uint8_t>(channels[order][2])});
        }
    }
    in.insert(in.end(), {9, 200, 3, 77});
    const auto n = static_cast<int32_t>(in.size() / 4);
    // Each pixel through the float HSL conversions with its saturation set
    // to 0.
    std::vector<uint8_t> expected(in.size()), grey(in.size());
    for (int32_t x = 0; x < n; ++x) {
        const Hsl hsl = rgb_to_hsl(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue]);
        const Rgb rgb = hsl_to_rgb(hsl.h, 0.0f, hsl.l);
        expected[4 * x + kAlpha] = in[4 * x + kAlpha];
        expected[4 * x + kRed] = static_cast<uint8_t>(rgb.r);
        expected[4 * x + kGreen] = static_cast<uint8_t>(rgb.g);
        expected[4 * x + kBlue] = static_cast<uint8_t>(rgb.b);
    }
    lightness_grey_row(in.data(), grey.data(), n);
    EXPECT_EQ(grey, expected);
    lightness_grey_row(in.data(), in.data(), n);
    EXPECT_EQ(in, expected);
}

// Every colour, without darkening and with darkenings of -110 .. 0 (the
// sums near and past blue's limit included), against the clamped sum and
// the matrix pass, then with random tables after them, in both byte orders
// and on both paths; alpha is the source's, whatever the destination held.
TEST(ColourEffectForms, DuskToneRowGivesTheDarkeningAndMatrixBytes)
{
    constexpr int32_t n = 256 * 256 + 1;
    std::vector<uint8_t> in(4 * n), darkened(4 * n), expected(4 * n), looked(4 * n), out(4 * n);
    std::vector<int32_t> none(n, 0), some(n);
    for (int32_t x = 0; x < n; ++x) {
        some[x] = -((x * 7) % 111);
    }
    const ImageView from{darkened.data(), 1, n, 4 * n}, to{expected.data(), 1, n, 4 * n};
    std::mt19937 random(23);
    uint8_t table_bytes[3][256];
    for (auto& table : table_bytes) {
        for (uint8_t& entry : table) {
            entry = static_cast<uint8_t>(random());
        }
    }
    const uint8_t* const tables[3] = {table_bytes[0], table_bytes[1], table_bytes[2]};
    std::vector<uint8_t> unwritten(4 * n);
    for (int32_t i = 0; i < 4 * n; ++i) {
        unwritten[i] = static_cast<uint8_t>(255 - i);
    }
    for (int32_t blue = 0; blue < 256; ++blue) {
        for (int32_t x = 0; x < n; ++x) {
            in[4 * x] = static_cast<uint8_t>(x);
            in[4 * x + 1] = static_cast<uint8_t>(x >> 8);
            in[4 * x + 2] = static_cast<uint8_t>(x);
            in[4 * x + 3] = static_cast<uint8_t>(blue);
        }
        const std::vector<uint8_t> in_caller = reversed_pixels(in);
        for (const std::vector<int32_t>* darkening : {&none, &some}) {
            for (int32_t x = 0; x < n; ++x) {
                darkened[4 * x] = in[4 * x];
                for (int c = 1; c < 4; ++c) {
                    darkened[4 * x + c] = clamp_byte(in[4 * x + c] + (*darkening)[x]);
                }
            }
            ASSERT_EQ(color_matrix4x4(&from, &to, kDuskMatrix, 255), 0);
            looked = expected;
            for (int32_t x = 0; x < n; ++x) {
                for (int c = 1; c < 4; ++c) {
                    looked[4 * x + c] = tables[c - 1][expected[4 * x + c]];
                }
            }
            for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
                const bool caller = order == PixelOrder::caller;
                const uint8_t* const source = caller ? in_caller.data() : in.data();
                out = unwritten;
                dusk_tone_row_plain(source, out.data(), darkening->data(), n, order);
                ASSERT_EQ(caller ? reversed_pixels(out) : out, expected) << blue;
                // Through the tables in the same pass where the processor
                // has AVX-512 VBMI (n is odd, so it ends on a partial block).
                out = unwritten;
                dusk_look_row(source, out.data(), darkening->data(), tables, n, order);
                ASSERT_EQ(caller ? reversed_pixels(out) : out, looked) << blue;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
