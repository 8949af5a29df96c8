#include "effects-engine/src/AutoToneLooks.h"

#include <gtest/gtest.h>

#include <functional>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// A picture of 8 MB or more apart from the source is written with streamed
// stores from a row of scratch, the fade mixed into that row: the bytes of
// a run in place (which writes the destination rows themselves) and, faded,
// those of the unfaded look with the fade mixed in afterwards.
TEST(AutoToneLooks, LargePicturesWrittenPastTheCacheKeepTheirBytes)
{
    using Look = std::function<int32_t(const ImageView*, const ImageView*, int32_t)>;
    const struct {
        const char* name;
        Look run;
    } looks[] = {
        {"cinerama",
         [](const ImageView* s, const ImageView* d, int32_t f) { return apply_cinerama(s, d, f, nullptr); }},
        {"yestercolor",
         [](const ImageView* s, const ImageView* d, int32_t f) { return apply_yestercolor(s, d, 0, 0, f, nullptr); }},
        {"custom_enhance",
         [](const ImageView* s, const ImageView* d, int32_t f) {
             return apply_custom_enhance(s, d, 0.4f, 1.3f, f, nullptr);
         }},
    };
    const int32_t w = 1451, h = 1447;  // 8.4 MB, odd sides
    TestImage source(w, h, 4, 41);
    const ImageView s = source.view();
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        TestImage in_place = source, apart(w, h), faded(w, h);
        const ImageView p = in_place.view(), a = apart.view(), f = faded.view();
        EngineRandom::thread_generator() = EngineRandom(7);
        ASSERT_EQ(look.run(&p, &p, 0), OK);
        EngineRandom::thread_generator() = EngineRandom(7);
        ASSERT_EQ(look.run(&s, &a, 0), OK);
        EXPECT_EQ(apart.bytes, in_place.bytes);
        EngineRandom::thread_generator() = EngineRandom(7);
        ASSERT_EQ(look.run(&s, &f, 37), OK);
        ASSERT_EQ(fade_tail(&s, &a, 37), OK);
        EXPECT_EQ(faded.bytes, apart.bytes);
    }
}

}  // namespace
}  // namespace Filterwerk
