// The program's road to the cut-out engine: activation by runtime class name,
// the refinement's three calls in the caller's order, and the two refusals
// turned into exceptions.
#include <gtest/gtest.h>

#include <vector>

#include "cutout-engine/include/Maskwright/WrappCutOut.h"
#include "platform/activation/ActivationFactory.h"

namespace Quorbel::Platform {
namespace {

using Maskwright::IWrappCutOutStatics;

IWrappCutOutStatics* cutOutStatics()
{
    return GetActivationFactoryAs<IWrappCutOutStatics>(QStringLiteral("Maskwright.WrappCutOut"));
}

TEST(MaskwrightActivation, LoadsByRuntimeClassNameAndRefinesAMask)
{
    IWrappCutOutStatics* statics = cutOutStatics();
    ASSERT_NE(statics, nullptr);
    // Two lookups must yield the same object, not a new one for each activation.
    EXPECT_EQ(cutOutStatics(), statics);
    EXPECT_STREQ(statics->GetRuntimeClassName(), "Maskwright.WrappCutOut");

    // A dark square on a light field, painted generously around the square.
    const int32_t w = 24;
    const int32_t h = 24;
    std::vector<uint8_t> picture(w * h * 4);
    std::vector<uint8_t> paint(w * h, 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool square = x >= 8 && x < 16 && y >= 8 && y < 16;
            const uint8_t v = square ? 30 : 220;
            const int32_t i = y * w + x;
            picture[4 * i] = v;
            // The channels vary by up to 2 levels, so neither area is perfectly flat; values stay
            // within 29 to 222 and cannot wrap.
            picture[4 * i + 1] = static_cast<uint8_t>(v + x % 3);
            picture[4 * i + 2] = static_cast<uint8_t>(v - y % 2);
            picture[4 * i + 3] = 255;
            // The paint covers 5 to 18 in each direction, three pixels more than the square on
            // every side, and the refinement has to take that margin away.
            paint[i] = x >= 5 && x < 19 && y >= 5 && y < 19 ? 255 : 0;
        }
    }
    std::vector<uint8_t> lab(picture.size());
    // Prefilled with 7, which is neither 0 nor 255, so a pixel the engine leaves unwritten fails
    // the comparison below.
    std::vector<uint8_t> refined(paint.size(), 7);
    const auto n4 = static_cast<uint32_t>(picture.size());
    const auto n1 = static_cast<uint32_t>(paint.size());
    // This call fills `lab`, which the shrinking below reads as its picture, so it has to come
    // first.
    EXPECT_EQ(Invoke(statics, &IWrappCutOutStatics::readFromImage, n4, picture.data(), w, h, n4, lab.data(), w, h),
              Maskwright::OK);
    EXPECT_EQ(Invoke(statics, &IWrappCutOutStatics::shrinkMaskInBuffer, n4, lab.data(), w, h, n1, paint.data(), w,
                     h, n1, refined.data(), w, h, 8),
              Maskwright::OK);
    for (int32_t i = 0; i < w * h; ++i) {
        const int32_t x = i % w;
        const int32_t y = i / w;
        const bool square = x >= 8 && x < 16 && y >= 8 && y < 16;
        EXPECT_EQ(refined[i], square ? 255 : 0) << x << "," << y;
    }
    EXPECT_EQ(Invoke(statics, &IWrappCutOutStatics::smoothBufferW, n1, refined.data(), w, h, 30u), Maskwright::OK);
    // The 5 x 5 box around (12, 12) spans 10 to 14, wholly inside the square, so the value stays
    // full.
    EXPECT_EQ(refined[12 * w + 12], 255);
    // Around (8, 8) the box spans 6 to 10 and only 8 to 10 lie in the square: 9 of 25 pixels, 2295
    // / 25, cut to 91.
    EXPECT_EQ(refined[8 * w + 8], 255 * 9 / 25);  // a corner of the square under the 5 x 5 box
}

TEST(MaskwrightActivation, RefusedArraysBecomeExceptions)
{
    IWrappCutOutStatics* statics = cutOutStatics();
    std::vector<uint8_t> mask(16, 0);
    // The count is right and only the pointer is null; the next call turns this round, with a
    // valid pointer and a count of 0.
    EXPECT_THROW(Invoke(statics, &IWrappCutOutStatics::smoothBufferW, 16u, nullptr, 4, 4, 30u),
                 NullReferenceException);
    EXPECT_THROW(Invoke(statics, &IWrappCutOutStatics::smoothBufferW, 0u, mask.data(), 4, 4, 30u),
                 OutOfBoundsException);
    // One less than the 4 x 4 pixels needed. The vector does hold 16, so the refusal rests on the
    // count passed in.
    EXPECT_EQ(Invoke(statics, &IWrappCutOutStatics::smoothBufferW, 15u, mask.data(), 4, 4, 30u),
              Maskwright::ERR_ARRAY_TOO_SHORT);
}

}  // namespace
}  // namespace Quorbel::Platform
