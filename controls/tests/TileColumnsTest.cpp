#include "controls/layout/TileColumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorbel {
namespace {

TEST(TileColumnsTest, AsManyColumnsAsTheWidthHolds)
{
    struct Case {
        double available;
        double divisor;
        int columns;
    } const cases[] = {
        {960, 322, 2},  {1280, 322, 3}, {1920, 322, 5}, {2560, 322, 7},
        {643, 322, 1},  {644, 322, 2},  // the edge: a whole column or none
        {100, 322, 1},                  // narrower than one tile still shows one
        {0, 322, 1},    {-5, 322, 1},   {std::numeric_limits<double>::quiet_NaN(), 322, 1},
        {1000, 0, 1},   {1000, -3, 1},  {1000, std::numeric_limits<double>::infinity(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " / " << c.divisor);
        EXPECT_EQ(TileColumns::Count(c.available, c.divisor), c.columns);
    }
}

TEST(TileColumnsTest, ATileWidthIsNeverNegativeNorUndefined)
{
    struct Case {
        const char* name;
        double available;
        double divisor;
        double spacing;
        double width;
    } const cases[] = {
        {"six columns", 592, 91, 3, 574.0 / 6},
        {"narrower than one tile: one column", 82, 91, 3, 79},
        {"narrower than the spacing", 2, 91, 3, 0},
        {"no width", 0, 144, 4, 0},
        {"a divisor of zero", 300, 0, 4, 296},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 144, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double width = TileColumns::TileWidth(c.available, c.divisor, c.spacing);
        EXPECT_TRUE(std::isfinite(width));
        EXPECT_NEAR(width, c.width, 1e-9);
    }
}

} // namespace
} // namespace Quorbel
