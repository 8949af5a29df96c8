/*
 * Tests the linear and radial gradient panels and the blend mode list through their inner widgets.
 * Moving a panel's slider sends a settings record that holds that panel's current values and
 * leaves the members of the other kind at 0. Selecting a blend row, by name or directly, reports
 * the engine's mode for it.
 */
#include "controls/panels/BlendControl.h"
#include "controls/panels/GradientSettingsControl.h"
#include "controls/panels/RadialGradientUserControl.h"
#include "controls/sliders/SliderControl.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::Controls {
namespace {

using Testing::PumpShell;

TEST(GradientSettingsControlTest, PanelsReportTheirOwnMembersAndSlide)
{
    // Declared before the panels because it is their parent: locals are destroyed in reverse
    // order, so the panels go first and the page does not delete them a second time.
    QWidget page;
    page.resize(600, 400);
    GradientSettingsControl linear(&page);
    RadialGradientUserControl radial(&page);
    std::vector<OnBrushSettingsChanged> fromLinear, fromRadial;
    QObject::connect(&linear, &GradientSettingsControl::onChanged,
                     [&](QObject* sender, const OnBrushSettingsChanged& e) {
                         EXPECT_EQ(sender, &linear);
                         fromLinear.push_back(e);
                     });
    QObject::connect(&radial, &RadialGradientUserControl::onChanged,
                     [&](QObject*, const OnBrushSettingsChanged& e) { fromRadial.push_back(e); });
    EXPECT_EQ(linear.DepthSlider->PropsSlider->Value(), 50);
    EXPECT_EQ(radial.DepthSlider->PropsSlider->Value(), 70);

    linear.DepthSlider->PropsSlider->SetValue(30);
    ASSERT_EQ(fromLinear.size(), 1u);
    EXPECT_EQ(fromLinear[0].GradientStop, 30);
    EXPECT_EQ(fromLinear[0].GardientAngle, 0);
    // One sum stands in for three checks: these members are not the linear panel's and stay at 0.
    EXPECT_EQ(fromLinear[0].BrushSize + fromLinear[0].GradientRadius + fromLinear[0].Opacity, 0);
    linear.AngleSlider->PropsSlider->SetValue(45);
    EXPECT_EQ(fromLinear.back().GardientAngle, 45);
    // The earlier depth comes along with the new angle, so a receiver gets the whole state from
    // the latest record alone.
    EXPECT_EQ(fromLinear.back().GradientStop, 30);

    radial.DepthSlider->PropsSlider->SetValue(20);
    ASSERT_EQ(fromRadial.size(), 1u);
    // The radial panel's depth travels as GradientRadius, where the linear one uses GradientStop.
    EXPECT_EQ(fromRadial[0].GradientRadius, 20);
    EXPECT_EQ(fromRadial[0].GradientStop + fromRadial[0].GardientAngle, 0);

    EXPECT_FALSE(linear.isSettingsPanelVisible());
    linear.Show();
    // Events are processed for a while after Show before the panel is expected to count as
    // visible. The radial panel on the same page must stay closed.
    PumpShell(350);
    EXPECT_TRUE(linear.isSettingsPanelVisible());
    EXPECT_FALSE(radial.isSettingsPanelVisible());
}

TEST(BlendControlTest, SelectionNamesTheEngineMode)
{
    BlendControl blend;
    std::vector<LumetraC::BlendModes> chosen;
    QObject::connect(&blend, &BlendControl::OnSelectBlend,
                     [&](QObject*, const BlendEventArgs& e) { chosen.push_back(e.BlendMode); });
    EXPECT_EQ(BlendControl::ItemNames().size(), 16);
    EXPECT_TRUE(chosen.empty()); // nothing selected at first

    struct Case {
        const char* name;
        int value;
    } const cases[] = {{"Screen", 1}, {"Multiply", 0}, {"Normal", -1}, {"Division", 25}, {"LinearLight", 15}};
    // Neighbouring cases have different modes, so a selection that failed to report would leave
    // the previous value at the back and fail. Normal maps to -1, so the mode must be handled as a
    // signed number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blend.SetBlendMode(c.name);
        ASSERT_FALSE(chosen.empty());
        EXPECT_EQ(int(chosen.back()), c.value);
    }
    const std::size_t before = chosen.size();
    blend.SetBlendMode("LinearLight"); // already selected
    // Names match by exact case, and one that is not in the list, such as Hue, is ignored: the
    // selection stays and nothing is reported.
    blend.SetBlendMode("normal");
    blend.SetBlendMode("Hue");
    EXPECT_EQ(chosen.size(), before);
    // A tap reports too.
    blend.BlendModesStackPanel->setCurrentRow(3);
    EXPECT_EQ(chosen.back(), LumetraC::BlendModes::Darken);

    // The rows are hidden, not removed, so the loops below go over the full count and ask each
    // item. Row numbers therefore keep their meaning in either state.
    blend.LensFlareBlend(true);
    QStringList visible;
    for (int i = 0; i < blend.BlendModesStackPanel->count(); ++i)
        if (!blend.BlendModesStackPanel->item(i)->isHidden())
            visible.append(blend.BlendModesStackPanel->item(i)->data(Qt::UserRole).toString());
    // The comparison includes the order, which is that of the rows in the list.
    EXPECT_EQ(visible, QStringList({"Screen", "Lighten", "Exclusion"}));
    blend.LensFlareBlend(false);
    int shown = 0;
    for (int i = 0; i < blend.BlendModesStackPanel->count(); ++i)
        shown += !blend.BlendModesStackPanel->item(i)->isHidden();
    EXPECT_EQ(shown, 16);
}

} // namespace
} // namespace Quorbel::Controls
