#include "social/feed/ColumnRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorbel {
namespace {

TEST(ColumnRulesTest, FeedCardsFollowTheListWidth)
{
    struct Case {
        double width;
        double cardWidth;
        double cardHeight;
    } const cases[] = {
        {700, 339.5, 492.275}, // 693 wide: two columns of 322
        {5, 0, 0},             // narrower than the spacing
        {0, 0, 0},             // not laid out yet
        {329, 315, 456.75},    // one column
        {650, 636, 922.2},     // 643: still one column
        {651, 315, 456.75},    // 644: just two
        {-20, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QSizeF card = ColumnRules::FeedCard(c.width);
        EXPECT_NEAR(card.width(), c.cardWidth, 1e-9);
        EXPECT_NEAR(card.height(), c.cardHeight, 1e-9);
    }
}

// By the width alone a card in a short window (960 x 640) is taller than the
// list and never shows whole, so the height adds columns.
TEST(ColumnRulesTest, AFeedCardIsNoTallerThanTheListThatShowsIt)
{
    struct Case {
        double width;
        double height;
        double cardWidth;
        bool fits;
    } const cases[] = {
        {960, 0, 469.5, false},                // no height: by the width alone
        {960, 480, (953.0 - 21) / 3, true},    // 680 tall in two columns: three fit
        {1280, 640, (1273.0 - 21) / 3, true},  // already fits
        {1920, 900, (1913.0 - 35) / 5, true},  // five columns of 322
        {960, 100, (953.0 - 28) / 4, false},   // no narrower than four cards of 200 allow
        {300, 100, 286, false},                // one column, however short
        {960, std::numeric_limits<double>::quiet_NaN(), 469.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QSizeF card = ColumnRules::FeedCard(c.width, c.height);
        EXPECT_NEAR(card.width(), c.cardWidth, 1e-9);
        EXPECT_NEAR(card.height(), c.cardWidth * 1.45, 1e-9);
        if (c.fits) {
            EXPECT_LE(card.height(), c.height);
        }
    }
}

TEST(ColumnRulesTest, PhotoTilesAreTheWholeWidthBelow640AndTwoColumnsFromThere)
{
    struct Case {
        double width;
        double gutter;
        double tileWidth;
    } const cases[] = {
        {639, 6, 639}, {640, 6, 317}, {640, 8, 316}, {1000, 8, 496}, {0, 6, 280}, {-1, 8, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " with gutter " << c.gutter);
        const QSizeF tile = ColumnRules::PhotoTile(c.width, c.gutter);
        EXPECT_DOUBLE_EQ(tile.width(), c.tileWidth);
        EXPECT_DOUBLE_EQ(tile.height(), c.tileWidth * 9 / 16);
    }
}

TEST(ColumnRulesTest, ExploreItemsFillTheirRowAndAreNeverNegative)
{
    struct Case {
        double width;
        bool verticalGrid;
        double item;
    } const cases[] = {
        {452, false, 220},  // 448 / 224: two
        {451, false, 443},  // one: the whole row
        {451, true, 219.5}, // a vertical grid keeps two
        {500, false, 244},
        {1000, false, 245},
        {400, false, 392},
        {400, true, 194},
        {0, false, 0},
        {0, true, 0},
        {6, true, 0},
        {-3, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.verticalGrid ? " vertical" : ""));
        const ColumnRules::ExploreSizes sizes = ColumnRules::ExploreItem(c.width, 220, c.verticalGrid);
        EXPECT_DOUBLE_EQ(sizes.Item, c.item);
        EXPECT_DOUBLE_EQ(sizes.Single, std::isfinite(c.width) ? std::max(c.width, 0.0) : 0);
    }
}

} // namespace
} // namespace Quorbel
