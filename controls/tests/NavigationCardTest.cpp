/*
 * Checks how the navigation cards lay out a tile for each data item and which item a click
 * reports. The square card works out columns and tile size from its own width and announces them
 * through PropertyChanged, while the linear card keeps its tiles in one row. Layout follows from
 * Qt events, so the tests process events after a resize or show before they read positions.
 */
#include "api/records/community/ExploreDataItem.h"
#include "controls/navigation/NavigationTiles.h"
#include "controls/text/ColorTextButton.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The titles are in lower case so that the tiles' upper case shows, and the colours come without
// the leading # that the card has to cope with.
QList<std::shared_ptr<ExploreDataItem>> Items(int count)
{
    QList<std::shared_ptr<ExploreDataItem>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<ExploreDataItem>();
        item->title = QStringLiteral("tile %1").arg(i);
        item->color = QStringLiteral("FF102030");
        item->title_color = QStringLiteral("FFFFFF");
        items << item;
    }
    return items;
}

TEST(SquareNavigationCardTest, ColumnsAndTileWidthFollowTheCardWidth)
{
    // From a width of 600 on there is one column more than asked for. Each column gives up 6: 480
    // with 2 gives (480 - 12) / 2 = 234, and 600 with 2 gives (600 - 18) / 3 = 194. A width of 10
    // would give -1 and is held at 0.
    struct Case {
        double width;
        int columnCount;
        int columns;
        double tileWidth;
    } const cases[] = {
        {480, 2, 2, 234},     {600, 2, 3, 194},   {599.9, 2, 2, 293.95}, {500, 3, 3, 160.666666},
        {600, 3, 4, 144},     {10, 2, 2, 0},      {0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        const SquareNavigationCard::Tiles tiles = SquareNavigationCard::TilesFor(c.width, c.columnCount);
        EXPECT_EQ(tiles.columns, c.columns) << c.width << " with " << c.columnCount;
        EXPECT_NEAR(tiles.width, c.tileWidth, 1e-5) << c.width << " with " << c.columnCount;
    }
}

TEST(SquareNavigationCardTest, TilesFillTheWidthAndATapReportsItsItem)
{
    SquareNavigationCard card;
    card.set_MainButtonsDataModel(Items(5));
    QStringList changes;
    QObject::connect(&card, &NavigationTiles::PropertyChanged, [&](const QString& name) { changes << name; });
    card.resize(480, 400);
    card.show();
    QApplication::processEvents();
    EXPECT_EQ(card.MainButtonsColumnCount(), 2);
    EXPECT_DOUBLE_EQ(card.MainBtnsItemWidth(), 234);
    // The height is the width divided by 1.7: 234 / 1.7 = 137.647. The widget takes whole pixels,
    // hence 137 below.
    EXPECT_NEAR(card.MainBtnsItemHeight(), 137.647, 1e-3);
    EXPECT_EQ(changes, (QStringList{"MainBtnsItemWidth", "MainBtnsItemHeight"}));
    // These pointers are used again after the resizes, so the card must move its tiles and not
    // rebuild them. Their order has to be that of the items for the index checks to hold.
    const QList<ColorTextButton*> tiles = card.findChildren<ColorTextButton*>(QStringLiteral("NavigationTile"));
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(tiles.at(0)->size(), QSize(234, 137));
    EXPECT_EQ(tiles.at(0)->text(), QStringLiteral("TILE 0"));
    EXPECT_EQ(tiles.at(0)->Background(), QColor::fromString(QStringLiteral("#FF102030")));
    EXPECT_EQ(tiles.at(2)->y(), tiles.at(0)->y() + 137 + 6);

    // The same width again announces nothing; the wide card takes a column more.
    card.resize(480, 300);
    QApplication::processEvents();
    EXPECT_EQ(changes.size(), 2);
    card.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(card.MainButtonsColumnCount(), 3);
    // With three columns the third tile moves up into the first row.
    EXPECT_EQ(tiles.at(2)->y(), tiles.at(0)->y());

    QObject* sender = nullptr;
    std::shared_ptr<ExploreDataItem> clicked;
    QObject::connect(&card, &NavigationTiles::CardClicked,
                     [&](QObject* from, const std::shared_ptr<ExploreDataItem>& item) {
                         sender = from;
                         clicked = item;
                     });
    QTest::mouseClick(tiles.at(3), Qt::LeftButton);
    EXPECT_EQ(sender, &card);
    // Shared pointers compare by address, so the card must report the very item of its model, not
    // an equal copy.
    EXPECT_EQ(clicked, card.MainButtonsDataModel().at(3));
}

TEST(LinearNavigationCardTest, TilesShowTheTitleInUpperCaseAndReportTheirItem)
{
    LinearNavigationCard card;
    card.set_MainButtonsDataModel(Items(3));
    card.show();
    QApplication::processEvents();
    const QList<ColorTextButton*> tiles = card.findChildren<ColorTextButton*>(QStringLiteral("NavigationTile"));
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles.at(1)->text(), QStringLiteral("TILE 1"));
    EXPECT_EQ(tiles.at(1)->y(), tiles.at(0)->y());
    std::shared_ptr<ExploreDataItem> clicked;
    QObject::connect(&card, &NavigationTiles::CardClicked,
                     [&](QObject*, const std::shared_ptr<ExploreDataItem>& item) { clicked = item; });
    QTest::mouseClick(tiles.at(1), Qt::LeftButton);
    EXPECT_EQ(clicked, card.MainButtonsDataModel().at(1));
}

} // namespace
} // namespace Quorbel
