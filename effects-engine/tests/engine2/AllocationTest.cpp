// Working images that cannot be allocated make the cores return
// ERR_NO_MEMORY before they read or write a pixel.
#include <gtest/gtest.h>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/tone/HdrToneMapping.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/art/Painterly.h"
#include "effects-engine/src/art/Patterns.h"
#include "effects-engine/src/warp/Warps.h"

using namespace Filterwerk;

TEST(Allocation, RefusedWorkingImagesGiveNoMemory)
{
    // Records of 200000 x 100000 pixels over one real pixel: every working
    // image of that size is beyond what the engine allocates, so a core that
    // touched the pixels before allocating would crash here.
    uint8_t pixel[4] = {255, 1, 2, 3};
    uint8_t out[4] = {0, 0, 0, 0};
    const ImageView src{pixel, 100000, 200000, 800000};
    const ImageView dst{out, 100000, 200000, 800000};
    struct Case {
        const char* name;
        int32_t (*run)(const ImageView*, const ImageView*);
    };
    const Case cases[] = {
        {"water", [](const ImageView* s, const ImageView* d) { return apply_effect_water(s, d, 0.5f, 0.5f, 0.5f, 1, 0); }},
        {"orton", [](const ImageView* s, const ImageView* d) { return apply_effect_orton(s, d, 3, 0, 255, 0, nullptr); }},
        {"motion blur",
         [](const ImageView* s, const ImageView* d) {
             return apply_effect_motionblur(s, d, 10, 20, false, 0, 0, 0, 5, 0, nullptr);
         }},
        {"smart blur", [](const ImageView* s, const ImageView* d) { return apply_effect_smartblur(s, d, 9, 50, 0, nullptr); }},
        {"pencil", [](const ImageView* s, const ImageView* d) { return apply_effect_pencil(s, d, 2, 0.1f, 0, 0, nullptr); }},
        {"halftone", [](const ImageView* s, const ImageView* d) { return apply_effect_halftonedots(s, d, 30, 40, 0, nullptr); }},
        {"contours", [](const ImageView* s, const ImageView* d) { return apply_effect_contours(s, d, 60, 50, 50, 0, nullptr); }},
        {"neon", [](const ImageView* s, const ImageView* d) { return apply_effect_neoncola(s, d, 60, 50, 50, 0, nullptr); }},
        {"fattal",
         [](const ImageView* s, const ImageView* d) {
             return apply_effect_fattal(s, d, 0.1f, 0.85f, 1, 0, 1, 0, 0, 0, nullptr);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(&src, &dst), ERR_NO_MEMORY) << c.name;
        EXPECT_EQ(out[0], 0) << c.name << " wrote the destination";
    }
}
