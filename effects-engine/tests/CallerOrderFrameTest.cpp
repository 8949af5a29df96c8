// lomo's static on the caller's arrays as they are, against the usual frame
// it falls back to where source and destination are one array: the same
// bytes, fade included (the usual frame's source is a copy, so the fade
// still mixes in the original pixels).
#include <gtest/gtest.h>

#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/ColourEffects.h"
#include "effects-engine/src/StaticCall.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

int32_t run_lomo(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int32_t w, int32_t h, int32_t fade)
{
    StaticCall call;
    call.push(static_cast<uint32_t>(src.size()));
    call.push(src.data());
    call.push(w);
    call.push(h);
    call.push(static_cast<uint32_t>(dst.size()));
    call.push(dst.data());
    call.push(w);
    call.push(h);
    call.push(0.4f);
    call.push(0.3f);
    call.push(0.6f);
    call.push(int32_t{213});
    call.push(fade);
    call.push(false);
    call.push(int32_t{-1});
    return run_effect_lomo(call);
}

TEST(CallerOrderFrame, LomoOnOneArrayGivesTheBytesOfTwo)
{
    for (const auto& [w, h] : {std::pair{67, 33}, std::pair{1, 5}}) {
        for (const int32_t fade : {0, 30}) {
            const std::vector<uint8_t> picture = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(w) * h, 17);
            std::vector<uint8_t> apart(picture.size(), 0x5A), shared = picture;
            ASSERT_EQ(run_lomo(picture, apart, w, h, fade), OK);
            ASSERT_EQ(run_lomo(shared, shared, w, h, fade), OK);
            EXPECT_EQ(shared, apart) << w << "x" << h << " fade " << fade;
            EXPECT_NE(apart, picture);
        }
    }
}

}  // namespace
}  // namespace Filterwerk
