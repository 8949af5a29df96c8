// Looks that keep working data in the destination (the auto-tone grey plane)
// or read the source while writing: run on one image as both source and
// destination they must give the bytes of a run into a separate one (no
// fade: a fade mixes in the source, which a run in place has overwritten).
#include <gtest/gtest.h>

#include <functional>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/looks/AutoToneLooks.h"
#include "effects-engine/src/looks/ToyCameraLooks.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Test::TestImage;

TEST(InPlaceLooks, OneImageAsSourceAndDestinationGivesTheSameBytes)
{
    using Look = std::function<int32_t(const ImageView*, const ImageView*)>;
    const std::pair<const char*, Look> looks[] = {
        {"cinerama", [](const ImageView* s, const ImageView* d) { return apply_cinerama(s, d, 0, nullptr); }},
        {"yestercolor", [](const ImageView* s, const ImageView* d) { return apply_yestercolor(s, d, 0, 0, 0, nullptr); }},
        {"custom_enhance",
         [](const ImageView* s, const ImageView* d) { return apply_custom_enhance(s, d, 0.3f, 1.4f, 0, nullptr); }},
        {"holgaart1", [](const ImageView* s, const ImageView* d) { return apply_holgaart1(s, d, 30, 70, 0, nullptr); }},
    };
    for (const auto& [name, look] : looks) {
        for (const int32_t w : {1, 37, 131}) {
            TestImage image(w, 23, 4, 40 + static_cast<uint32_t>(w)), out(w, 23), in_place = image;
            ImageView s = image.view(), d = out.view(), p = in_place.view();
            ASSERT_EQ(look(&s, &d), OK) << name;
            ASSERT_EQ(look(&p, &p), OK) << name;
            EXPECT_EQ(in_place.bytes, out.bytes) << name << " " << w;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
