// The settings panel as the effect page builds it for real catalogue
// entries, and what each row's change does to the parameter set.
#include "effects/page/EffectSettingsBinding.h"

#include "controls/panels/BlendControl.h"
#include "controls/sliders/SliderControl.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "platform/ui/Slider.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Effects {
namespace {

// One set of objects serves a whole test, and each Choose call rebuilds the panel on it. The
// members are constructed in declaration order, so binding stays last: it takes panel and
// parametrs, and its callbacks write to the counters above it.
class SettingsBinding : public ::testing::Test {
protected:
    // Fills the parameter set for title and builds the panel as the page does.
    void Choose(const QString& title)
    {
        // Tests call Choose several times on the same table, so its flags and name are cleared
        // first and what is read after the fill comes from this title. The parameter set is
        // assigned in place because binding was constructed with this very object.
        parametrs = Parametrs();
        table.ShearEffectIsworq = false;
        table.sunlesstanIsworq = false;
        table.gradientColorIsClick = false;
        table.sliderNameChek.clear();
        table.InitializeEffectsParamsOfTitle(title, parametrs);
        // A copy: the binding is handed the address of this member below, so edits made through
        // the panel show up here and not in the table's gradient.
        gradient = table.gradientBrushChanges;
        EffectSettingsBinding::Flags flags;
        if (!table.sliderNameChek.isEmpty())
            flags.sliderNameChek = table.sliderNameChek;
        flags.ShearEffectIsworq = table.ShearEffectIsworq;
        flags.sunlesstanIsworq = table.sunlesstanIsworq;
        // Titles that leave gradientColorIsClick false get a null gradient.
        binding.PanelSetingsEffectSlider(flags, table.gradientColorIsClick ? &gradient : nullptr);
        recomputed = 0;
        regraded = 0;
        defaults = true;
    }

    std::vector<QString> SliderNames() const
    {
        std::vector<QString> names;
        for (const auto* row : panel.slider)
            names.push_back(row->objectName());
        return names;
    }

    Tests::TestPage page;
    Tests::TestOverlayTextures overlays;
    EffectParameterTable table{page, overlays};
    Parametrs parametrs;
    QLinearGradient gradient;
    EffectSettingsControl panel;
    // The page's three callbacks are reduced to these: a recompute and a redraw are counted apart,
    // and defaults turns false at the first change reported.
    int recomputed = 0;
    int regraded = 0;
    bool defaults = true;
    EffectSettingsBinding binding{panel, parametrs,
                                  EffectSettingsBinding::Page{[this] { defaults = false; }, [this] { ++recomputed; },
                                                              [this] { ++regraded; }}};
};

TEST_F(SettingsBinding, RowsFollowTheEffectInOrderWithTheBlendRowLast)
{
    struct Case {
        const char* title;
        std::size_t sliders;
        std::size_t buttons;  // rBtn after building
        bool checkBox;
    };
    const Case cases[] = {
        {"Mirror", 1, 4, false},   // two radio rows of two, one slider
        {"Motion", 5, 0, true},    // the "Colorize" check box, five sliders
        {"B&W", 2, 8, false},      // eight swatches, Intensity and Fade
        {"Shears", 2, 5, false},   // five shape icons, Size and Angle
        {"None", 0, 0, false},     // nothing but the blend row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Choose(QString::fromLatin1(c.title));
        const auto rows = panel.Rows();
        // Stops the test before back() is called on an empty vector.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), panel.Blend);
        EXPECT_EQ(panel.slider.size(), c.sliders);
        EXPECT_EQ(panel.rBtn.size(), c.buttons);
        // The row count is part of the condition, so a panel with just the blend row counts as
        // having no check box, whatever cb holds.
        EXPECT_EQ(panel.cb != nullptr && rows.size() > 1, c.checkBox);
        EXPECT_EQ(recomputed, 0) << "building the panel changed nothing";
        EXPECT_TRUE(defaults);
    }
    Choose(QStringLiteral("Shears"));
    EXPECT_EQ(SliderNames(), (std::vector<QString>{QStringLiteral("Size"), QStringLiteral("Angle")}));
    Choose(QStringLiteral("None"));
    // Shears was built on this panel just before, so a single row also shows that its two sliders
    // are gone.
    EXPECT_EQ(panel.Rows().size(), 1u);
}

TEST_F(SettingsBinding, ChoicesWriteTheParameterSetAndRecompute)
{
    Choose(QStringLiteral("Mirror"));
    ASSERT_TRUE(parametrs.btnValues && parametrs.btnValues->size() >= 2);
    // Kept to show that a choice in row 0 leaves row 1's value alone.
    const int32_t second = (*parametrs.btnValues)[1];
    // rBtn holds row 0's buttons, then row 1's.
    panel.rBtn[1]->setChecked(true);
    // Row 0's second button, rBtn[1], is stored as 2, while a B&W swatch is stored by its
    // zero-based index: rBtn[2] gives 2.
    EXPECT_EQ((*parametrs.btnValues)[0], 2);
    EXPECT_EQ((*parametrs.btnValues)[1], second);
    EXPECT_EQ(recomputed, 1);
    EXPECT_FALSE(defaults);

    Choose(QStringLiteral("Motion"));
    ASSERT_NE(panel.cb, nullptr);
    EXPECT_EQ(panel.cb->objectName(), QStringLiteral("Colorize"));
    panel.cb->click();
    // Compared with the box itself, so the check holds whichever state the box starts in.
    EXPECT_EQ(parametrs.isChek, panel.cb->isChecked());
    EXPECT_EQ(recomputed, 1);

    Choose(QStringLiteral("B&W"));
    panel.rBtn[2]->setChecked(true);
    EXPECT_EQ(parametrs.rbtnValue, 2);
    // Choosing a swatch loads its own colorList entry into the first slider. That slider move adds
    // no second run, so the count stays at 1.
    EXPECT_DOUBLE_EQ(panel.slider[0]->PropsSlider->Value(), parametrs.colorList[2]);
    EXPECT_EQ(recomputed, 1);
    panel.slider[0]->PropsSlider->SetValue(40);
    // The slider writes back to the entry of the chosen swatch, index 2, as well as to the front
    // of defaultValue.
    EXPECT_EQ(parametrs.colorList[2], 40);
    EXPECT_FLOAT_EQ(parametrs.defaultValue->front(), 40.0f);
    EXPECT_EQ(recomputed, 2);
    // A release where the slider already stands changes and reruns nothing.
    binding.Effect_PointerReleased(panel.slider[0]);
    EXPECT_EQ(recomputed, 2);

    Choose(QStringLiteral("Shears"));
    panel.rBtn[3]->click();
    EXPECT_EQ(parametrs.rbtnValue, 3);
}

TEST_F(SettingsBinding, GradientColourSwatchesRedrawWithoutAQueuedRun)
{
    Choose(QStringLiteral("Gradient Color"));
    // Without this flag Choose would have passed a null gradient, and the checks on gradient below
    // would have nothing to observe.
    ASSERT_TRUE(table.gradientColorIsClick);
    ASSERT_FALSE(panel.rBtn.empty());
    ASSERT_GE(panel.ColorBtn.size(), 2u);

    QLinearGradient chosen;
    chosen.setColorAt(0, QColor(10, 20, 30));
    chosen.setColorAt(1, QColor(200, 100, 50));
    binding.gridSettings_MackupEvent(MackupEventHundler{QBrush(chosen)});
    EXPECT_EQ(gradient.stops().front().second, QColor(10, 20, 30));
    EXPECT_EQ(gradient.stops().back().second, QColor(200, 100, 50));
    // A gradient swatch goes through the redraw callback alone; the single colour picked below
    // goes through recompute instead.
    EXPECT_EQ(regraded, 1);
    EXPECT_EQ(recomputed, 0);

    ColorHundler picked;
    picked.Index = 0;
    picked.Color = ColorPicker::Color::FromArgb(255, 1, 2, 3);
    picked.colorChanged = ColorHundler::Packed(picked.Color);
    binding.gridSettings_ColorChanged(picked);
    ASSERT_TRUE(parametrs.colorBtns.has_value());
    // Packed as red, green, blue with the alpha of 255 left out: 1, 2, 3 becomes 0x010203. Index 0
    // selects both this entry and the gradient's first stop.
    EXPECT_EQ((*parametrs.colorBtns)[0], 0x010203);
    EXPECT_EQ(gradient.stops().front().second, QColor(1, 2, 3));
    EXPECT_EQ(recomputed, 1);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
