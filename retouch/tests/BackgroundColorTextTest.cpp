/*
 * Feeds ParseBackgroundColor a table of texts and compares the alpha, red, green and blue it
 * finds, or its refusal, with the row's expected value.
 */
#include "retouch/shape-mask/BackgroundColorText.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Quorbel::Editor::ShapeMasks {
namespace {

TEST(BackgroundColorText, SixDigitsAreOpaqueEightKeepTheirAlphaAnythingElseIsNoColour)
{
    struct Case {
        QString text;
        // The order is alpha, red, green, blue, as in the eight-digit text: "#80FF8800" gives 128,
        // 255, 136, 0. An empty optional means the text must be refused.
        std::optional<std::array<int, 4>> argb;
    };
    const std::vector<Case> cases = {
        {"#FF8800", std::array{255, 255, 136, 0}},
        // Six digits without "#" are opaque too: read as alpha 0, a chosen colour would paint nothing.
        {"FF8800", std::array{255, 255, 136, 0}},
        {" #ff8800 ", std::array{255, 255, 136, 0}},
        {"#80FF8800", std::array{128, 255, 136, 0}},
        {"00FF8800", std::array{0, 255, 136, 0}},
        {"zz", std::nullopt},
        {"#FF88", std::nullopt},
        {"#FF880G", std::nullopt},
        {"##FF8800", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QColor> colour = ParseBackgroundColor(c.text);
        // Ends the test on a mismatch, so the comparison below cannot dereference an empty argb.
        ASSERT_EQ(colour.has_value(), c.argb.has_value()) << c.text.toStdString();
        if (colour) {
            EXPECT_EQ((std::array{colour->alpha(), colour->red(), colour->green(), colour->blue()}), *c.argb)
                << c.text.toStdString();
        }
    }
}

} // namespace
} // namespace Quorbel::Editor::ShapeMasks
