// A static whose frame turns the caller's source straight into the
// destination and runs the look there: the bytes of two separate arrays
// whether the arrays are one, apart, or overlapping (the frame then makes
// the source's picture after all), with and without a fade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/PresetLooks.h"
#include "effects-engine/src/StaticCall.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

int32_t vibrant12(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t fade)
{
    const auto length = static_cast<uint32_t>(4 * w * h);
    StaticCall call;
    for (const StaticArg arg : {StaticArg{length}, StaticArg{src}, StaticArg{w}, StaticArg{h}, StaticArg{length},
                                StaticArg{dst}, StaticArg{w}, StaticArg{h}, StaticArg{fade}, StaticArg{false},
                                StaticArg{-1}}) {
        call.push(arg);
    }
    return run_effect_vibrant12(call);
}

TEST(SourceInDestination, Vibrant12GivesTheBytesOfSeparateArrays)
{
    for (const auto& [w, h] : {std::pair{97, 41}, std::pair{3, 2}}) {
        const size_t bytes = 4 * static_cast<size_t>(w) * h;
        const std::vector<uint8_t> picture = Filterwerk::Test::random_bytes(bytes, 31);
        for (const int32_t fade : {0, 40}) {
            std::vector<uint8_t> apart(bytes, 0x5A);
            ASSERT_EQ(vibrant12(picture.data(), apart.data(), w, h, fade), OK);
            ASSERT_NE(apart, picture);
            std::vector<uint8_t> shared = picture;
            ASSERT_EQ(vibrant12(shared.data(), shared.data(), w, h, fade), OK);
            EXPECT_EQ(shared, apart) << "one array, " << w << "x" << h << " fade " << fade;
            // The destination starts one row into the source's array.
            std::vector<uint8_t> overlapping(bytes + 4 * static_cast<size_t>(w));
            std::memcpy(overlapping.data(), picture.data(), bytes);
            uint8_t* const dst = overlapping.data() + 4 * w;
            ASSERT_EQ(vibrant12(overlapping.data(), dst, w, h, fade), OK);
            EXPECT_EQ(std::vector<uint8_t>(dst, dst + bytes), apart)
                << "overlapping arrays, " << w << "x" << h << " fade " << fade;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
