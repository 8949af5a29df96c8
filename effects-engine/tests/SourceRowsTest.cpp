// Looks whose call frame leaves the destination unwritten keep the source in
// the rows they do not reach: interrupted before they start, every row after
// those written before the flag is seen (none, or one where the enlarging
// resampler looks at the flag after each row) is the source's, though the
// destination held other bytes before the call.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/looks/ColourEffects.h"
#include "effects-engine/src/grade/ColourGradeLooks.h"
#include "effects-engine/src/grade/GradeChainForms.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/looks/PresetLooks.h"
#include "effects-engine/src/looks/ToyCameraLooks.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Each look runs on a fresh pair of images with the stop flag already raised, and the result is
// compared with the source row by row. The picture and the destination are filled from different
// seeds, so a row the look neither wrote nor restored from the source would show up as a
// difference.
TEST(SourceRows, InterruptedLooksLeaveTheSource)
{
    // Raised before the first call and const, so no second thread is needed and the point at which
    // a look sees it does not depend on timing.
    const std::atomic<int32_t> stop{1};
    // 40 x 35 is large enough for crisp4's blurs to stream their rows.
    for (const auto& [w, h] : {std::pair{9, 7}, std::pair{12, 1}, std::pair{1, 6}, std::pair{40, 35}}) {
        // No picture size here is 3 x 2, so the small overlay has to be scaled in each round,
        // while the sized one matches the picture exactly.
        TestImage small_overlay(3, 2, 4, 5), sized_overlay(w, h, 4, 6);
        const ImageView small = small_overlay.view(), sized = sized_overlay.view();
        struct Case {
            // The lambdas capture the overlays and the flag by reference, so the table is built
            // anew for each size and must not outlive the round.
            std::function<int32_t(const ImageView*, const ImageView*)> look;
            // The number of leading rows left out of the comparison, since the look may have
            // written them before it saw the flag.
            int32_t rows_written;
        };
        const Case cases[] = {
            {[&](const ImageView* s, const ImageView* d) { return apply_lomo(s, d, 0.5f, 0.3f, 0.6f, 123, 20, &stop); },
             0},
            {[&](const ImageView* s, const ImageView* d) { return apply_holgaart1(s, d, 30, 60, 0, &stop); }, 0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_holgaart4(s, d, 30, 60, 40, &sized, 0, &stop);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 // With one row exempt, the 40 x 35 picture has rows 1 to 34 compared; at 12 x 1
                 // no row is left and just the return code is checked.
                 return apply_holgaart4(s, d, 30, 60, 40, &small, 9, &stop);
             },
             1},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_seafoam(s, d, 0, &stop, GradeChain::plain, PixelOrder::engine);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_vintage_ivory(s, d, 20, &stop, GradeChain::plain, PixelOrder::engine);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) { return apply_sunny(s, d, 10, &stop, PixelOrder::engine); }, 0},
            {[&](const ImageView* s, const ImageView* d) { return apply_crisp4(s, d, 10, &stop); }, 0},
            {[&](const ImageView* s, const ImageView* d) {
                 // One overlay needs scaling and the other does not, yet no row is exempt here.
                 return apply_effect_grannyspaper(s, d, 30, 50, 50, &small, &sized, 0, &stop, PixelOrder::caller);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_effect_stenciler(s, d, 0.5f, 30, 20, 1.5f, 0x311800, &small, 30, &stop,
                                               PixelOrder::engine);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 // The pixel order passed to a look does not alter the expectation: untouched rows
                 // must equal the source byte for byte, without any channel swap.
                 return apply_effect_stenciler(s, d, 0.5f, 30, 20, 1.5f, 0x311800, &sized, 0, &stop,
                                               PixelOrder::caller);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_effect_pastelperfect(s, d, 30, 50, 50, &small, 30, &stop, PixelOrder::engine);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_effect_pastelperfect(s, d, 30, 50, 50, &sized, 0, &stop, PixelOrder::caller);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) { return apply_retro(s, d, 10, &stop, PixelOrder::engine); }, 0},
            {[&](const ImageView* s, const ImageView* d) { return apply_retro(s, d, 10, &stop, PixelOrder::caller); }, 0},
            {[&](const ImageView* s, const ImageView* d) { return apply_vibrant12(s, d, 0, &stop, PixelOrder::caller); },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_warming_amber(s, d, 10, &stop, RowBuild::plain, PixelOrder::engine);
             },
             0},
            {[&](const ImageView* s, const ImageView* d) {
                 return apply_warming_amber(s, d, 10, &stop, RowBuild::plain, PixelOrder::caller);
             },
             0},
        };
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Made anew for each case, so that rows written by one look cannot satisfy or spoil
            // the check of the next.
            TestImage image(w, h, 4, 41), out(w, h, 4, 42);
            const ImageView s = image.view(), d = out.view();
            // An interrupted look still reports OK, so the return code alone does not tell a
            // caller that it stopped early.
            EXPECT_EQ(cases[i].look(&s, &d), OK);
            for (int32_t y = cases[i].rows_written; y < h; ++y) {
                EXPECT_EQ(std::memcmp(out.at(0, y), image.at(0, y), 4 * static_cast<size_t>(w)), 0)
                    << "case " << i << " " << w << "x" << h << " row " << y;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
