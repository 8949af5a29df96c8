// Statics on the caller's arrays as they are, against the usual frame they
// fall back to where the destination is the source's array: the same bytes,
// fade included (the usual frame's source is a copy, so the fade still
// mixes in the original pixels).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/looks/AutoToneLooks.h"
#include "effects-engine/src/looks/ColourEffects.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/statics/StaticCall.h"
#include "effects-engine/src/looks/ToyCameraLooks.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

// Pushes the eight leading arguments that the statics below share: byte count, pixels, width and
// height of the source, then the same four of the destination. Arguments go by position, so a
// look's own values may only be pushed after these. The call is given bare data pointers, so both
// vectors must outlive it and must not be resized before it runs.
StaticCall picture_call(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int32_t w, int32_t h)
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
    return call;
}

TEST(CallerOrderFrame, OneArrayGivesTheBytesOfTwo)
{
    // A 5 x 3 overlay matches neither picture: it is smaller than 67 x 33, but wider and lower
    // than 1 x 5. The sized overlay below covers the case of equal dimensions.
    const std::vector<uint8_t> small_overlay = Filterwerk::Test::random_bytes(4 * 5 * 3, 23);
    for (const auto& [w, h] : {std::pair{67, 33}, std::pair{1, 5}}) {
        const std::vector<uint8_t> sized_overlay = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(w) * h, 29);
        for (const int32_t fade : {0, 30}) {
            const auto lomo = [&](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
                StaticCall call = picture_call(src, dst, w, h);
                // Wrapping every value in StaticArg gives the braced list a single element type
                // although floats, integers and a bool are mixed. The last three entries, the
                // fade, false and -1, end the argument list of every static here.
                for (const StaticArg arg : {StaticArg{0.4f}, StaticArg{0.3f}, StaticArg{0.6f}, StaticArg{213},
                                            StaticArg{fade}, StaticArg{false}, StaticArg{-1}}) {
                    call.push(arg);
                }
                return run_effect_lomo(call);
            };
            const auto holga = [&](const std::vector<uint8_t>* overlay, int32_t ow, int32_t oh) {
                // The overlay pointer and its dimensions are captured by value because they are
                // parameters of the outer lambda and are gone once it returns; captured by
                // reference they would dangle. The picture's size and the fade stay references, as
                // they live until the end of the loop pass that uses the closure.
                return [&, overlay, ow, oh](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
                    StaticCall call = picture_call(src, dst, w, h);
                    for (const StaticArg arg :
                         {StaticArg{30}, StaticArg{60}, StaticArg{40}, StaticArg{static_cast<uint32_t>(overlay->size())},
                          StaticArg{overlay->data()}, StaticArg{ow}, StaticArg{oh}, StaticArg{fade}, StaticArg{false},
                          StaticArg{-1}}) {
                        call.push(arg);
                    }
                    return run_effect_holgaart4(call);
                };
            };
            const auto orton = [&](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
                StaticCall call = picture_call(src, dst, w, h);
                for (const StaticArg arg : {StaticArg{20}, StaticArg{32}, StaticArg{192}, StaticArg{fade},
                                            StaticArg{false}, StaticArg{-1}}) {
                    call.push(arg);
                }
                return run_effect_orton(call);
            };
            // The widest median: a window of 3 at 67 x 33.
            const auto stencil = [&](const std::vector<uint8_t>* overlay, int32_t ow, int32_t oh) {
                return [&, overlay, ow, oh](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
                    StaticCall call = picture_call(src, dst, w, h);
                    for (const StaticArg arg :
                         {StaticArg{0.6f}, StaticArg{100}, StaticArg{40}, StaticArg{1.3f}, StaticArg{0x523C00},
                          StaticArg{static_cast<uint32_t>(overlay->size())}, StaticArg{overlay->data()},
                          StaticArg{ow}, StaticArg{oh}, StaticArg{fade}, StaticArg{false}, StaticArg{-1}}) {
                        call.push(arg);
                    }
                    return run_effect_stenciler(call);
                };
            };
            // The grading looks in both orders (their grain is the picture's).
            const auto graded = [&](int32_t (*run)(StaticCall&), std::vector<StaticArg> look_args) {
                // The function pointer and the argument list are copied into the closure for the
                // same reason. The look's own arguments go before the common tail, so with the
                // eight of picture_call, cinerama gets 11 arguments and yestercolor 13.
                return [&, run, look_args](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
                    StaticCall call = picture_call(src, dst, w, h);
                    for (const StaticArg arg : look_args) {
                        call.push(arg);
                    }
                    for (const StaticArg arg : {StaticArg{fade}, StaticArg{false}, StaticArg{-1}}) {
                        call.push(arg);
                    }
                    return run(call);
                };
            };
            // Closures of different types need std::function to share an array. A failure names
            // its static by index: 0 is lomo, 1 and 2 holga with the small and the sized overlay,
            // 3 orton, 4 and 5 the stencil with the same two, 6 cinerama and 7 yestercolor.
            const std::function<int32_t(const std::vector<uint8_t>&, std::vector<uint8_t>&)> statics[] = {
                lomo, holga(&small_overlay, 5, 3), holga(&sized_overlay, w, h), orton,
                stencil(&small_overlay, 5, 3), stencil(&sized_overlay, w, h), graded(run_effect_cinerama, {}),
                graded(run_effect_yestercolor, {StaticArg{0}, StaticArg{0}})};
            for (size_t i = 0; i < std::size(statics); ++i) {
                // The fixed seed gives every static the same picture for a given size.
                const std::vector<uint8_t> picture =
                    Filterwerk::Test::random_bytes(4 * static_cast<size_t>(w) * h, 17);
                // The filler makes bytes a static leaves unwritten show up: they would stay 0x5A
                // here but keep the picture's values in the shared array, so the two results would
                // differ.
                std::vector<uint8_t> apart(picture.size(), 0x5A), shared = picture;
                ASSERT_EQ(statics[i](picture, apart), OK);
                // Source and destination are one vector here, so both data pointers in the call
                // are equal, which is the case that takes the fallback.
                ASSERT_EQ(statics[i](shared, shared), OK);
                EXPECT_EQ(shared, apart) << "static " << i << " " << w << "x" << h << " fade " << fade;
                // Without this, a static that merely copied its source would pass the comparison
                // above.
                EXPECT_NE(apart, picture);
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
