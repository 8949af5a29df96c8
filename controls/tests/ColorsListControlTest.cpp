#include "controls/colors/ColorsListControl.h"

#include <QListWidget>

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::Controls {
namespace {

using ColorPicker::Color;

TEST(ColorsListControlTest, SwatchesAreOpaquePickerColoursKeepAlphaAndThePaletteResets)
{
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
        EXPECT_EQ(chosen[2], Color::FromArgb(255, 255, 0, 0));
        list.ColorPicker_ColorChanged(Color::FromArgb(100, 1, 2, 3));
        ASSERT_EQ(chosen.size(), 4u);
        EXPECT_EQ(chosen[3], Color::FromArgb(100, 1, 2, 3));
        EXPECT_TRUE(list.lvColor->selectedItems().isEmpty());
    }
    EXPECT_EQ(ColorsListControl::arr, ColorsListControl::DefaultColors());
    EXPECT_EQ(ColorsListControl::arr.size(), 40);
    EXPECT_FALSE(ColorsListControl::HexToColor("#12345").has_value());
    EXPECT_FALSE(ColorsListControl::HexToColor("nonsense").has_value());
}

} // namespace
} // namespace Quorbel::Controls
