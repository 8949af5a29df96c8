// The chooser strips' captions in a window laid out right to left.
#include "composition/choosers/ChooserTiles.h"
#include "controls/lists/FittedCaptionDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Choosers {
namespace {

TEST(ChooserTilesTest, AShortenedCaptionKeepsItsEllipsisAfterItsNameInARightToLeftWindow)
{
    const std::unique_ptr<QListWidget> strip(ChooserTiles::MakeStrip(nullptr, QStringLiteral("strip")));
    strip->setLayoutDirection(Qt::RightToLeft);
    ChooserTiles::SetTileSize(strip.get(), 48);
    const int row = ChooserTiles::Add(strip.get(), QStringLiteral("Speech bubbles"), {});
    ASSERT_NE(dynamic_cast<FittedCaptionDelegate*>(strip->itemDelegate()), nullptr)
        << "the strip draws its captions through the delegate that fits them";
    EXPECT_EQ(strip->item(row)->text(), QStringLiteral("Speech bubbles")) << "the item keeps its whole name";

    const QFontMetrics metrics(strip->font());
    const QString caption =
        FittedCaptionDelegate::Caption(QStringLiteral("Speech bubbles"), metrics, strip->gridSize().width() - 4,
                                       *strip->style());
    ASSERT_TRUE(caption.contains(QChar(0x2026))) << "a name wider than its cell is shortened";
    EXPECT_LE(metrics.horizontalAdvance(caption), strip->gridSize().width() - 4);
    // In the Arabic window the English name reads left to right with its
    // ellipsis after it, on its right: the ellipsis, which has no direction
    // of its own, takes the name's only while both stand inside one isolate
    // (outside it, it takes the window's and goes to the name's left).
    ASSERT_GE(caption.size(), 3);
    EXPECT_TRUE(caption.front() == QChar(0x2068) || caption.front() == QChar(0x2066)) << caption.toStdString();
    EXPECT_EQ(caption.back(), QChar(0x2069)) << caption.toStdString();
    EXPECT_EQ(caption.at(caption.size() - 2), QChar(0x2026)) << caption.toStdString();
    EXPECT_TRUE(caption.mid(1).startsWith(QStringLiteral("Sp"))) << caption.toStdString();
}

} // namespace
} // namespace Quorbel::Choosers
