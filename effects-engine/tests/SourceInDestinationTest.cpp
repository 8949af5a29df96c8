// Statics whose frame turns the caller's source straight into the
// destination and runs the look there (without a fade, for the pixel
// effects of run_pixel_effect): the bytes of two separate arrays
// whether the arrays are one, apart, or overlapping (the frame then makes
// the source's picture after all), with and without a fade.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/looks/ColourEffects.h"
#include "effects-engine/src/looks/PresetLooks.h"
#include "effects-engine/src/looks/TableLooks.h"
#include "effects-engine/src/statics/StaticCall.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

StaticCall picture_call(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h)
{
    const auto length = static_cast<uint32_t>(4 * w * h);
    StaticCall call;
    for (const StaticArg arg :
         {StaticArg{length}, StaticArg{src}, StaticArg{w}, StaticArg{h}, StaticArg{length}, StaticArg{dst}, StaticArg{w},
          StaticArg{h}}) {
        call.push(arg);
    }
    return call;
}

using Static = std::function<int32_t(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t)>;

// A static whose parameters are the leading ones, then fade where it has
// one, interruptable and instanceID.
Static pixel_static(int32_t (*run)(StaticCall&), std::vector<StaticArg> leading = {}, bool fades = true)
{
    return [=](const uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t fade) {
        StaticCall call = picture_call(src, dst, w, h);
        for (const StaticArg& arg : leading) {
            call.push(arg);
        }
        if (fades) {
            call.push(fade);
        }
        call.push(false);
        call.push(-1);
        return run(call);
    };
}

// Old paper with a texture and a paper of their own sizes.
int32_t old_paper(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t fade)
{
    static const std::vector<uint8_t> texture = Filterwerk::Test::random_bytes(4 * 7 * 5, 3),
                                      paper = Filterwerk::Test::random_bytes(4 * 6 * 9, 4);
    StaticCall call = picture_call(src, dst, w, h);
    for (const StaticArg arg :
         {StaticArg{40}, StaticArg{60}, StaticArg{70}, StaticArg{static_cast<uint32_t>(texture.size())},
          StaticArg{texture.data()}, StaticArg{7}, StaticArg{5}, StaticArg{static_cast<uint32_t>(paper.size())},
          StaticArg{paper.data()}, StaticArg{6}, StaticArg{9}, StaticArg{fade}, StaticArg{false}, StaticArg{-1}}) {
        call.push(arg);
    }
    return run_effect_grannyspaper(call);
}

// Pastel with a texture of its own size, and with one of the picture's
// (no scaling), where the arrays apart run in the caller's order.
int32_t pastel_with(const std::vector<uint8_t>& texture, int32_t tw, int32_t th, const uint8_t* src, uint8_t* dst,
                    int32_t w, int32_t h, int32_t fade)
{
    StaticCall call = picture_call(src, dst, w, h);
    for (const StaticArg arg :
         {StaticArg{30}, StaticArg{55}, StaticArg{60}, StaticArg{static_cast<uint32_t>(texture.size())},
          StaticArg{texture.data()}, StaticArg{tw}, StaticArg{th}, StaticArg{fade}, StaticArg{false}, StaticArg{-1}}) {
        call.push(arg);
    }
    return run_effect_pastelperfect(call);
}

int32_t pastel(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t fade)
{
    static const std::vector<uint8_t> texture = Filterwerk::Test::random_bytes(4 * 9 * 4, 5);
    return pastel_with(texture, 9, 4, src, dst, w, h, fade);
}

int32_t pastel_on_own_size(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t fade)
{
    const std::vector<uint8_t> texture = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(w) * h, 6);
    return pastel_with(texture, w, h, src, dst, w, h, fade);
}

TEST(SourceInDestination, StaticsGiveTheBytesOfSeparateArrays)
{
    const std::pair<const char*, Static> statics[] = {
        {"vibrant12", pixel_static(run_effect_vibrant12)},
        {"crisp4", pixel_static(run_effect_crisp4)},
        {"sepia", pixel_static(run_effect_sepia)},
        {"teeth whitening", pixel_static(run_effect_teethWhiten)},
        {"invert", pixel_static(run_effect_invert, {0.3f, 200.0f, true}, false)},
        {"tranquil", pixel_static(run_effect_tranquil, {60, 45})},
        {"cross process", pixel_static(run_effect_crossprocess, {2})},
        {"sunless tan", pixel_static(run_effect_sunlesstan, {3})},
        {"old paper", old_paper},
        {"pastel", pastel},
        {"pastel, texture of the picture's size", pastel_on_own_size}};
    for (const auto& [name, run] : statics) {
        for (const auto& [w, h] : {std::pair{97, 41}, std::pair{37, 11}, std::pair{3, 2}}) {
            const size_t bytes = 4 * static_cast<size_t>(w) * h;
            const std::vector<uint8_t> picture = Filterwerk::Test::random_bytes(bytes, 31);
            for (const int32_t fade : {0, 40}) {
                const std::string what = std::string(name) + ", " + std::to_string(w) + "x" + std::to_string(h) +
                                         " fade " + std::to_string(fade);
                std::vector<uint8_t> apart(bytes, 0x5A);
                ASSERT_EQ(run(picture.data(), apart.data(), w, h, fade), OK) << what;
                ASSERT_NE(apart, picture) << what;
                std::vector<uint8_t> shared = picture;
                ASSERT_EQ(run(shared.data(), shared.data(), w, h, fade), OK) << what;
                EXPECT_EQ(shared, apart) << "one array, " << what;
                // The destination starts one row into the source's array.
                std::vector<uint8_t> overlapping(bytes + 4 * static_cast<size_t>(w));
                std::memcpy(overlapping.data(), picture.data(), bytes);
                uint8_t* const dst = overlapping.data() + 4 * w;
                ASSERT_EQ(run(overlapping.data(), dst, w, h, fade), OK) << what;
                EXPECT_EQ(std::vector<uint8_t>(dst, dst + bytes), apart) << "overlapping arrays, " << what;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
