/*
 * Covers a list of colour swatches fed by the shared palette arr: what choosing a row or a picker
 * colour reports, and how a chosen swatch is drawn. The drawing is checked by counting pixels of a
 * grabbed image before and after selection.
 */
#include "controls/colors/ColorsListControl.h"

#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace Quorbel::Controls {
namespace {

using ColorPicker::Color;

TEST(ColorsListControlTest, SwatchesAreOpaquePickerColoursKeepAlphaAndThePaletteResets)
{
    // arr is shared by all lists, so the extra entry has to be in place before the list is built;
    // it makes 41 rows of the 40 defaults.
    ColorsListControl::arr.insert(4, QStringLiteral("#80ff0000"));
    {
        ColorsListControl list;
        std::vector<Color> chosen;
        QObject::connect(&list, &ColorsListControl::ColorChanged, [&](Color c) { chosen.push_back(c); });
        ASSERT_EQ(list.lvColor->count(), 41);
        list.lvColor->setCurrentRow(0);
        list.lvColor->setCurrentRow(3);
        list.lvColor->setCurrentRow(4);
        ASSERT_EQ(chosen.size(), 3u);
        EXPECT_EQ(chosen[0], Color::FromArgb(255, 255, 255, 255));
        EXPECT_EQ(chosen[1], Color::FromArgb(255, 0, 0, 0));
        // The entry's alpha of 0x80 is dropped: a swatch reports an opaque colour.
        EXPECT_EQ(chosen[2], Color::FromArgb(255, 255, 0, 0));
        list.ColorPicker_ColorChanged(Color::FromArgb(100, 1, 2, 3));
        ASSERT_EQ(chosen.size(), 4u);
        EXPECT_EQ(chosen[3], Color::FromArgb(100, 1, 2, 3));
        // A picker colour belongs to no row, so no swatch may stay selected; clearing the
        // selection adds no report to the four counted above.
        EXPECT_TRUE(list.lvColor->selectedItems().isEmpty());
    }
    // With the list gone the palette is back to its defaults, so the inserted entry does not leak
    // into later tests.
    EXPECT_EQ(ColorsListControl::arr, ColorsListControl::DefaultColors());
    EXPECT_EQ(ColorsListControl::arr.size(), 40);
    // Text that is not a colour gives an empty optional, which callers must test before using the
    // value.
    EXPECT_FALSE(ColorsListControl::HexToColor("#12345").has_value());
    EXPECT_FALSE(ColorsListControl::HexToColor("nonsense").has_value());
}

// The swatch of the chosen colour is drawn in that colour, not tinted by the
// selection.
TEST(ColorsListControlTest, TheChosenSwatchShowsItsOwnColour)
{
    ColorsListControl list;
    list.resize(900, 60);
    list.show();
    // Counts the pixels of a row's swatch that lie within 3 of its colour in red, green and blue,
    // which allows for small drawing differences.
    const auto pixelsOf = [&](int row) {
        const QColor colour = ColorsListControl::HexToColor(list.lvColor->item(row)->data(Qt::UserRole).toString())
                                  ->ToQColor();
        const QRect rect = list.lvColor->visualItemRect(list.lvColor->item(row));
        const QImage shown = list.lvColor->viewport()->grab(rect).toImage();
        int same = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor p = shown.pixelColor(x, y);
                same += std::abs(p.red() - colour.red()) <= 3 && std::abs(p.green() - colour.green()) <= 3
                        && std::abs(p.blue() - colour.blue()) <= 3;
            }
        return same;
    };
    for (int row : {7, 14}) {
        const int unselected = pixelsOf(row);
        // Without a fair number of matching pixels at the start, the comparison below would pass
        // on next to nothing.
        ASSERT_GT(unselected, 300) << "row " << row;
        list.lvColor->setCurrentRow(row);
        // A tenth may be lost, for example to a selection mark: 400 matching pixels may fall to
        // 360. A tint over the whole swatch would lose far more.
        EXPECT_GE(pixelsOf(row), unselected * 9 / 10) << "row " << row;
    }
}

} // namespace
} // namespace Quorbel::Controls
