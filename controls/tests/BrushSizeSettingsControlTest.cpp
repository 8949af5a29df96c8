/*
 * Drives a brush settings panel and a titled slider through their inner sliders and checks the
 * values, signals and visibility that follow. The panel tests collect the onChanged notices in a
 * vector, so that their number and order can be checked as well as the final values. The panel
 * moves in and out over time, so PumpShell runs between a request and the check of where the panel
 * came to rest. The slider test listens to SliderControl directly and looks at the sender, the old
 * value and the new one.
 */
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/sliders/SliderControl.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QSlider>

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::Controls {
namespace {

using Testing::PumpShell;

TEST(BrushSizeSettingsControlTest, DefaultsMinimumAndSizes)
{
    QWidget parent;
    parent.resize(800, 600);
    BrushSizeSettingsControl panel(&parent);
    EXPECT_EQ(panel.parentWidget(), &parent);
    EXPECT_EQ(panel.OpasitySlider->PropsSlider->Value(), 100);
    EXPECT_EQ(panel.HardnessSlider->PropsSlider->Value(), 75);
    EXPECT_EQ(panel.SizeSlider->PropsSlider->Value(), 39);
    EXPECT_EQ(panel.Size(), 39);
    EXPECT_EQ(panel.Opacity(), 1.0);
    EXPECT_EQ(panel.Hardness(), 75);
    EXPECT_EQ(panel.SizeSlider->PropsSlider->Minimum(), 1);
    EXPECT_EQ(panel.OpasitySlider->Title(), "Opacity:");
    EXPECT_EQ(panel.SizeSlider->Title(), "Point Size");
    PumpShell(300);
    EXPECT_EQ(panel.TranslateY(), 1000);
    EXPECT_FALSE(panel.isSettingsPanelVisible());

    std::vector<OnBrushSettingsChanged> seen;
    QObject::connect(&panel, &BrushSizeSettingsControl::onChanged,
                     [&](QObject*, const OnBrushSettingsChanged& e) { seen.push_back(e); });
    // The minimum is an offset beneath the slider: Size is the minimum plus the slider's value.
    // The slider's top therefore falls to 90, where 1 reads as 11 and 90 as 100. Setting the
    // minimum sends no notice, so just the two SetValue calls are counted below.
    panel.SetSizeMinimum(10);
    EXPECT_EQ(panel.SizeSlider->PropsSlider->Maximum(), 90);
    panel.SizeSlider->PropsSlider->SetValue(1);
    EXPECT_EQ(panel.Size(), 11);
    panel.SizeSlider->PropsSlider->SetValue(90);
    EXPECT_EQ(panel.Size(), 100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back().BrushSize, 100);
    EXPECT_EQ(seen.back().Opacity, 1.0);
    // SizeSliderValue drops the fraction (12.9 gives 12) while Size keeps it: 10 + 12.9 is the
    // 22.9 checked at the end.
    panel.SizeSlider->PropsSlider->SetValue(12.9);
    EXPECT_EQ(panel.SizeSliderValue(), 12);

    // A second panel keeps its own size.
    BrushSizeSettingsControl other(&parent);
    other.SizeSlider->PropsSlider->SetValue(50);
    EXPECT_EQ(other.Size(), 50);
    EXPECT_DOUBLE_EQ(panel.Size(), 22.9);
}

TEST(BrushSizeSettingsControlTest, SetSlidersValueReportsEachRealChangeOnce)
{
    BrushSizeSettingsControl panel(100, 75, 26.666666666666668);
    std::vector<OnBrushSettingsChanged> seen;
    QObject::connect(&panel, &BrushSizeSettingsControl::onChanged,
                     [&](QObject*, const OnBrushSettingsChanged& e) { seen.push_back(e); });
    // Values the sliders already have are not reported. This also shows that the 26.67 given to
    // the constructor puts the size slider at 39.
    panel.SetSlidersValue(100, 75, 39);
    EXPECT_TRUE(seen.empty());
    panel.SetSlidersValue(40, 75, 20);
    // One call gives two notices, as two values changed. The size is applied first, so its notice
    // still carries the old opacity of 1.0; the second has 40 / 100 = 0.4.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].BrushSize, 20);
    EXPECT_EQ(seen[0].Opacity, 1.0);
    EXPECT_EQ(seen[1].Opacity, 0.4);
    EXPECT_EQ(seen[1].Hardness, 75);
    panel.SetSlidersValue(40, 0, 20);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].Hardness, 0);
    // The preview keeps one brush however often it redraws.
    EXPECT_EQ(panel.PreviewLayer()->Brushes().size(), 1u);
}

TEST(BrushSizeSettingsControlTest, ShowsHidesAndPreviewsWhileHeld)
{
    QWidget other;
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    // Declared after both of its parents-to-be, so it is destroyed before either of them; a parent
    // that went first would delete this stack object as its child.
    BrushSizeSettingsControl panel(&parent);
    PumpShell(300);
    panel.Show();
    panel.Show();
    EXPECT_FALSE(panel.isSettingsPanelVisible()); // moving
    PumpShell(350);
    EXPECT_TRUE(panel.isSettingsPanelVisible());
    // QRect's bottom is top + height - 1, so a panel resting on the lower edge of a 600 high
    // parent ends at 599.
    EXPECT_EQ(panel.geometry().bottom(), parent.height() - 1);
    panel.Hide();
    PumpShell(60);
    panel.Show(); // from where the panel is
    PumpShell(350);
    EXPECT_TRUE(panel.isSettingsPanelVisible());

    panel.HideHardness(true);
    EXPECT_TRUE(panel.HardnessSlider->isHidden());
    panel.HideHardness(false);
    EXPECT_FALSE(panel.HardnessSlider->isHidden());

    EXPECT_TRUE(panel.preview->isHidden());
    emit panel.SizeSlider->PropsSlider->InnerSlider()->sliderPressed();
    EXPECT_FALSE(panel.preview->isHidden());
    // The preview shows a white stroke on the clear layer.
    const QImage frame = panel.SwapChain->CurrentFrame();
    ASSERT_FALSE(frame.isNull());
    int lit = 0;
    for (int y = 0; y < frame.height(); y += 5)
        for (int x = 0; x < frame.width(); x += 5)
            lit += qAlpha(frame.pixel(x, y)) > 0;
    EXPECT_GT(lit, 10);
    emit panel.SizeSlider->PropsSlider->InnerSlider()->sliderReleased();
    EXPECT_TRUE(panel.preview->isHidden());

    panel.ChangeParentGrid(&other);
    EXPECT_EQ(panel.parentWidget(), &other);
}

TEST(SliderControlTest, ReportsTheInnerSliderAsSender)
{
    SliderControl control;
    control.SetMaxValue(50);
    control.SetMinValue(5);
    EXPECT_EQ(control.PropsSlider->Maximum(), 50);
    EXPECT_EQ(control.PropsSlider->Minimum(), 5);
    std::vector<std::tuple<Platform::Slider*, double, double>> seen;
    QObject::connect(&control, &SliderControl::OnValueChanged,
                     [&](Platform::Slider* s, double o, double n) { seen.emplace_back(s, o, n); });
    // The value stands at the minimum of 5 by now, so this one change is reported as 5 to 20.
    control.PropsSlider->SetValue(20);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::get<0>(seen[0]), control.PropsSlider);
    EXPECT_EQ(std::get<1>(seen[0]), 5);
    EXPECT_EQ(std::get<2>(seen[0]), 20);
}

} // namespace
} // namespace Quorbel::Controls
