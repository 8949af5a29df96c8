/*
 * Holds the shared picture operations to exact bytes and result codes, with the expected values
 * worked by hand or by a plain scalar formula inside the test. A TestImage holds the bytes and the
 * views point into them, so each test fills the bytes, calls the operation through views and then
 * compares the bytes themselves. Pixels here are four bytes with alpha first, then red, green and
 * blue. Several operations run in place as well, where the expected bytes have to be computed
 * before the call overwrites its input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/StreamingStores.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Most calls carry two faults at once, so the code returned shows which check comes first: a null
// first image, then a malformed first one, then the second image, and the sizes last.
TEST(Primitives, SizeChecksInTheirOrder)
{
    TestImage a(10, 20), b(20, 10);
    ImageView va = a.view(), vb = b.view(), narrow = a.view(), no_data = b.view();
    // Three bytes cannot hold a row of four pixels, even at one byte each.
    narrow.width = 4, narrow.stride_bytes = 3;
    no_data.data = nullptr;
    EXPECT_EQ(check_same_size(nullptr, &no_data), ERR_NULL_IMAGE);
    EXPECT_EQ(check_same_size(&narrow, nullptr), ERR_BAD_IMAGE);
    // The sizes differ here too, 10 x 20 against 20 x 10, yet the missing data is what gets
    // reported.
    EXPECT_EQ(check_same_size(&va, &no_data), ERR_BAD_IMAGE);
    EXPECT_EQ(check_same_size(&va, &vb), ERR_SIZE_MISMATCH);
    EXPECT_EQ(check_same_size(&va, &va), OK);
}

TEST(Primitives, CallerOrderBecomesEngineOrderAndBack)
{
    const std::vector<uint8_t> caller = {10, 20, 30, 40};
    PixelBuffer engine = image_from_array(caller.data(), 1, 1);
    // The caller's last byte, 40, lands in byte 0, the engine's alpha.
    EXPECT_EQ(std::vector<uint8_t>(engine->data, engine->data + 4), (std::vector<uint8_t>{40, 30, 20, 10}));
    TestImage image(5, 3, 4, 9);
    const std::vector<uint8_t> before = image.bytes;
    ImageView v = image.view();
    const uint32_t order = kReverseOrder;
    // Reversing four bytes is its own inverse, so the same order applied twice must restore the
    // picture. The check between the two calls is needed because a call that did nothing would
    // pass the round trip as well.
    ASSERT_EQ(reorder_channels(&v, &v, reinterpret_cast<const uint8_t*>(&order)), OK);
    EXPECT_NE(image.bytes, before);
    ASSERT_EQ(reorder_channels(&v, &v, reinterpret_cast<const uint8_t*>(&order)), OK);
    EXPECT_EQ(image.bytes, before);
}

// A picture larger than the cache turns with streamed stores: into other
// memory and into two views at once, each at a line, 4 bytes past one and a
// byte past one (no aligned store at all), and in place; the bytes are each
// pixel's reversed.
TEST(Primitives, ByteReversalOfAPictureLargerThanTheCache)
{
    // A row is 8012 bytes, 12 more than a multiple of 64, so successive rows start at different
    // places within a cache line.
    constexpr int32_t kWidth = 2003;
    int32_t height = 64;
    // The size at which streaming starts is asked for rather than assumed, and the height grows by
    // an eighth until it is reached. The bound on the height ends the search, and the assertion
    // after it fails the test instead of letting it pass on the ordinary stores.
    while (!streams(size_t{4} * kWidth * height) && height < (1 << 16)) {
        height += height / 8;
    }
    ASSERT_TRUE(streams(size_t{4} * kWidth * height));
    const size_t bytes = size_t{4} * kWidth * height;
    TestImage picture(kWidth, height, 4, 17);
    std::vector<uint8_t> expected(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        // Mirrors the index within its pixel: byte 6 comes from 4 + 3 - 2 = 5.
        expected[i] = picture.bytes[i / 4 * 4 + 3 - i % 4];
    }
    // Alignment skips up to 63 bytes and the offsets add at most 5, so 128 spare bytes keep the
    // shifted picture inside the vector.
    std::vector<uint8_t> first(bytes + 128), second(bytes + 128);
    const auto at_line = [](std::vector<uint8_t>& memory, size_t offset) {
        // The outer remainder turns a skip of 64 into 0 when the memory already starts on a line.
        return memory.data() + (64 - reinterpret_cast<uintptr_t>(memory.data()) % 64) % 64 + offset;
    };
    const ImageView from = picture.view();
    for (const size_t offset : {size_t{0}, size_t{4}, size_t{1}}) {
        const ImageView to{at_line(first, offset), height, kWidth, 4 * kWidth};
        // Offsets 0, 4 and 1 become 4, 0 and 5, so the two destinations are never aligned alike.
        const ImageView copy{at_line(second, (offset + 4) % 8), height, kWidth, 4 * kWidth};
        reverse_pixel_bytes(from, to);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), to.data)) << "apart, offset " << offset;
        // Clears the first result, which would otherwise satisfy the next comparison without
        // anything being written.
        std::fill(first.begin(), first.end(), 0);
        reverse_pixel_bytes_twice(from, to, copy);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), to.data)) << "twice, offset " << offset;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), copy.data)) << "twice, copy, offset " << offset;
        // The view holds the reversed picture at this point, so turning it in place must give back
        // the original.
        reverse_pixel_bytes(to, to);
        EXPECT_TRUE(std::equal(picture.bytes.begin(), picture.bytes.end(), to.data)) << "in place, offset " << offset;
    }
}

TEST(Primitives, FadeMixAndTheFadeWeights)
{
    TestImage a(1, 1), b(1, 1), out(1, 1);
    a.bytes = {255, 255, 255, 255};
    b.bytes = {0, 0, 0, 0};
    ImageView va = a.view(), vb = b.view(), vo = out.view();
    struct Case {
        uint8_t weight;
        uint8_t expected;
    };
    // White is mixed over black, so the output equals the weight of the first image: 255 keeps it
    // whole and 0 leaves only the second.
    for (const Case c : {Case{255, 255}, Case{0, 0}, Case{127, 127}}) {
        ASSERT_EQ(fade_mix(&va, c.weight, &vb, &vo), OK);
        EXPECT_EQ(out.bytes, std::vector<uint8_t>(4, c.expected)) << int(c.weight);
    }
    // The pairs follow 255 * (100 - fade) / 100 with the fraction dropped: a fade of 10 gives
    // 229.5, hence 229.
    const std::pair<int, int> weights[] = {{1, 252}, {10, 229}, {25, 191}, {50, 127}, {75, 63}, {90, 25}, {99, 2}};
    for (const auto& [fade, weight] : weights) {
        EXPECT_EQ(fade_weight(fade), weight) << fade;
    }
}

TEST(Primitives, AlphaOverClampsInsteadOfWrapping)
{
    struct Case {
        std::vector<uint8_t> top, bottom, expected;
    };
    // In the third case both alphas are 0, and the result is all zeros rather than either hidden
    // colour. In the last, the alpha is (2550 + 24500 + 127) / 255 = 106 and a colour is (2550 +
    // 255 * 96 + 127) / 106 = 256, which a plain byte cast would turn into 0.
    const Case cases[] = {
        {{255, 1, 2, 3}, {255, 200, 100, 50}, {255, 1, 2, 3}},
        {{0, 9, 9, 9}, {200, 10, 20, 30}, {200, 10, 20, 30}},
        {{0, 9, 9, 9}, {0, 10, 20, 30}, {0, 0, 0, 0}},
        // White over white at low alpha stays white (the sum would reach 256).
        {{10, 255, 255, 255}, {100, 255, 255, 255}, {106, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        TestImage top(1, 1), bottom(1, 1), out(1, 1);
        top.bytes = c.top, bottom.bytes = c.bottom;
        ImageView t = top.view(), b = bottom.view(), o = out.view();
        ASSERT_EQ(alpha_over(&t, &b, &o), OK);
        EXPECT_EQ(out.bytes, c.expected);
    }
}

TEST(Primitives, AlphaOverOpaqueRowsMatchTheGeneralForm)
{
    // Every top alpha over opaque bottoms (the rows' own path), in a row as
    // long as the alphas and one pixel short of it, into a third image and
    // in place; a last row with one see-through bottom pixel takes the
    // general path, the rest of that row too.
    for (const int32_t w : {256, 255}) {
        TestImage top(w, 2), bottom(w, 2);
        uint32_t seed = 7;
        // A small generator with a fixed seed, wrapping modulo 2^32. The top byte is taken because
        // the low bits of such a sequence repeat after short periods.
        auto next = [&seed] { return static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24); };
        for (int32_t i = 0; i < 2 * w; ++i) {
            top.bytes[4 * i + kAlpha] = static_cast<uint8_t>(i % w);
            bottom.bytes[4 * i + kAlpha] = 255;
            for (int c = kRed; c <= kBlue; ++c) {
                top.bytes[4 * i + c] = i % 3 == 0 ? 255 : next();
                bottom.bytes[4 * i + c] = i % 5 == 0 ? 255 : next();
            }
        }
        // The fourth pixel of the second row, so three opaque pixels come before the row has to
        // change path.
        bottom.bytes[4 * (w + 3) + kAlpha] = 100;
        std::vector<uint8_t> expected(top.bytes.size());
        for (int32_t i = 0; i < 2 * w; ++i) {
            const uint8_t* t = &top.bytes[4 * i];
            const uint8_t* b = &bottom.bytes[4 * i];
            // The alpha divides the colours below, so it must not be 0. Over an opaque bottom it
            // is 255 for every top alpha, and at the one see-through pixel, with top alpha 3, it
            // is (765 + 25200 + 127) / 255 = 102.
            const int32_t a = t[kAlpha], f = (255 - a) * b[kAlpha], out_alpha = (a * 255 + f + 127) / 255;
            expected[4 * i + kAlpha] = static_cast<uint8_t>(out_alpha);
            for (int c = kRed; c <= kBlue; ++c) {
                const int32_t v = (t[c] * a + b[c] * ((f + 127) / 255) + 127) / out_alpha;
                expected[4 * i + c] = static_cast<uint8_t>(std::min(v, 255));
            }
        }
        TestImage out(w, 2);
        ImageView t = top.view(), b = bottom.view(), o = out.view();
        ASSERT_EQ(alpha_over(&t, &b, &o), OK);
        EXPECT_EQ(out.bytes, expected) << w;
        // The destination is the top image itself, so a pixel must be read completely before it is
        // written.
        ASSERT_EQ(alpha_over(&t, &b, &t), OK);
        EXPECT_EQ(top.bytes, expected) << w << " in place";
    }
}

TEST(Primitives, ColourMatrixTruncatesAndClamps)
{
    TestImage image(3, 1, 4, 4), out(3, 1);
    ImageView v = image.view(), o = out.view();
    int16_t identity[16] = {};
    for (int i = 0; i < 4; ++i) {
        // Entries 0, 5, 10 and 15 are the diagonal, and 100 over the divisor 100 is a factor of
        // one.
        identity[5 * i] = 100;
    }
    ASSERT_EQ(color_matrix4x4(&v, &o, identity, 100), OK);
    EXPECT_EQ(out.bytes, image.bytes);
    TestImage grey(1, 1), result(1, 1);
    grey.bytes = {255, 100, 100, 100};
    ImageView g = grey.view(), r = result.view();
    // Entry 4 * output + input weighs one input channel for one output channel.
    int16_t m[16] = {};
    m[0] = 100;
    m[4 + 1] = -5;   // red output = -5 x red / 100 -> negative -> 0
    m[8 + 2] = 300;  // green output = 300 x green / 100 -> 300 -> 255
    m[12 + 3] = 100;
    ASSERT_EQ(color_matrix4x4(&g, &r, m, 100), OK);
    EXPECT_EQ(result.bytes, (std::vector<uint8_t>{255, 0, 255, 100}));
    // A divisor of 0 is refused with a code instead of being divided by.
    EXPECT_EQ(color_matrix4x4(&g, &r, m, 0), ERR_BAD_IMAGE);
}

TEST(Primitives, TablesAndLevelStretch)
{
    TestImage image(7, 3, 4, 12), out(7, 3);
    ImageView v = image.view(), o = out.view();
    // A null table leaves its channel as it is.
    ASSERT_EQ(apply_luts4(&v, &o, nullptr, nullptr, nullptr, nullptr), OK);
    EXPECT_EQ(out.bytes, image.bytes);

    TestImage plane(4, 1, 1), stretched(4, 1, 1);
    plane.bytes = {40, 60, 60, 40};
    ImageView p = plane.view(), s = stretched.view();
    stretch_levels8(&p, &s);
    // The smallest value, 40, moves to 0 and the largest, 60, to 255.
    EXPECT_EQ(stretched.bytes, (std::vector<uint8_t>{0, 255, 255, 0}));
    // A flat plane has no range to stretch, so it must come back unchanged. The list has as many
    // values as before, so the vector keeps its storage and the view taken earlier still points at
    // it.
    plane.bytes = {77, 77, 77, 77};
    stretch_levels8(&p, &s);
    EXPECT_EQ(stretched.bytes, plane.bytes);
}

TEST(Primitives, ConvolutionWithTheUnitKernelCopiesTheRegion)
{
    // A 5 x 4 float plane; the region at (1, 1) of size 3 x 2.
    std::vector<float> source(20);
    for (int i = 0; i < 20; ++i) {
        // The value at (x, y) is 5 * y + x, so every expected number names the pixel it was read
        // from.
        source[i] = static_cast<float>(i);
    }
    std::vector<float> out(6, -1);
    // The view's fields are data, height, width and stride in bytes, here five floats of 4 bytes.
    ImageView s{reinterpret_cast<uint8_t*>(source.data()), 4, 5, 20};
    ImageView d{reinterpret_cast<uint8_t*>(out.data()), 2, 3, 12};
    const float unit[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    ASSERT_EQ(convolve_float(&s, &d, 1, 1, unit, 3, 3), OK);
    EXPECT_EQ(out, (std::vector<float>{6, 7, 8, 11, 12, 13}));
    // Top-left tap only: the region's corner repeats its edge, pixels outside
    // the region are never read.
    const float corner[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(convolve_float(&s, &d, 1, 1, corner, 3, 3), OK);
    // The first weight reads the pixel above and to the left, so the kernel is applied unflipped.
    // Output (2, 1) reads region pixel (1, 0), which is 7, while the left column and top row are
    // held at the region's edge. Reading the plane beyond the region would give 0 at the first
    // output.
    EXPECT_EQ(out, (std::vector<float>{6, 6, 7, 6, 6, 7}));
    // Columns 3 to 5 are asked of a plane whose last column is 4.
    EXPECT_EQ(convolve_float(&s, &d, 3, 0, unit, 3, 3), ERR_ROI_OVERFLOW);
}

}  // namespace
}  // namespace Filterwerk
