// The effect settings panel: the rows a parameter set gives, the control's
// own reactions (check-box labels, shape icons, colour buttons), the events
// it raises, its placement and its opening and closing.
#include "effects-core/settings/EffectSettingsControl.h"

#include "controls/colors/ColorPickerDialog.h"
#include "controls/panels/BlendControl.h"
#include "controls/sliders/SliderControl.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Visibility.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

using namespace Qt::StringLiterals;
using Platform::Visibility;

// Builds the panel for a parameter set in the order the effect page does.
void BuildAsTheEffectPage(EffectSettingsControl& g, const Parametrs& p, const EffectParameterTable& table)
{
    // An empty name becomes nullopt, so the conditions below can ask for a check box simply by
    // testing chek.
    const std::optional<QString> chek =
        table.sliderNameChek.isEmpty() ? std::nullopt : std::optional<QString>(table.sliderNameChek);
    // The tests build many sets on one panel, so the rows of the previous set must go before the
    // new ones are added.
    g.deleteStack();
    // Colour buttons come first only when nothing else claims the brushes. A check box, a separate
    // swatch list or the sunlesstanIsworq flag each sends p.brush to one of the branches below.
    if (p.brush && !chek && !p.brushButneList && !table.sunlesstanIsworq)
        g.ColorInit(p.brush);
    // With both lists present the swatches go above the colour buttons, as in Gradient Color: "5
    // choices", then "colour Color: 1 | colour Color: 2".
    if (p.brushButneList && p.brush) {
        g.InitRadioBtnColor(p.brushButneList);
        g.ColorInit(p.brush);
    }
    if (table.ShearEffectIsworq)
        g.InitRadioBtn();
    // Only the first brush is used here, so the list must hold at least one non-null entry.
    if (chek && p.brush)
        g.InitCheckBox_Color(*chek, *p.brush->front());
    // Here the brushes are the choices themselves, not the fills of colour buttons.
    if (!p.brushButneList && p.brush && table.sunlesstanIsworq)
        g.InitRadioBtnColor(p.brush);
    // Records that the check-box row has already taken radioBtnName, which would otherwise be
    // built a second time below.
    bool radioDone = false;
    if (chek && p.radioBtnName) {
        g.InitCheckBox_Radio(*chek, p.radioBtnName);
        radioDone = true;
    } else if (chek && !p.brush) {
        // A bare check box is added only without brushes, because with them InitCheckBox_Color has
        // already made the box.
        g.InitChackBox(*chek);
    }
    if (!radioDone && p.radioBtnName)
        g.InitRadioBtn(p.radioBtnName);
    if (p.radioBtnNameTwo)
        g.InitRadioBtn(p.radioBtnNameTwo);
    // The shape icons bring their own Size and Angle sliders, so building namesSlider as well
    // would show a second set.
    if (p.namesSlider && !table.ShearEffectIsworq)
        g.InitSlider(p.namesSlider, p.defaultValue, p.maxValue, p.minValue);
    // The blend row has to be added last to stay at the bottom, and isNull must follow every row
    // because it places the panel by what the rows take up.
    g.InitBlendButton();
    g.isNull();
}

// One line per row, so that a table can state a whole panel.
std::string Describe(QWidget* row)
{
    // A slider reads as title, value and range, for example "slider Hue 100 [0,180]". The suffix "
    // hidden" tells a collapsed row from one that was never built.
    if (auto* s = qobject_cast<Controls::SliderControl*>(row)) {
        const auto* t = s->PropsSlider;
        return QStringLiteral("slider %1 %2 [%3,%4]%5")
            .arg(s->Title())
            .arg(t->Value())
            .arg(t->Minimum())
            .arg(t->Maximum())
            .arg(Platform::GetVisibility(s) == Visibility::Collapsed ? u" hidden"_s : QString())
            .toStdString();
    }
    if (qobject_cast<Controls::BlendControl*>(row))
        return "blend";
    // A strip is a scroll area whose buttons sit in its inner widget, so the search has to start
    // there and not at the row itself.
    QWidget* panel = row;
    if (auto* strip = qobject_cast<QScrollArea*>(row))
        panel = strip->widget();
    QStringList parts;
    int swatches = 0;
    // Only direct children are visited, so the label and button inside a colour button's wrapper
    // are reported once, through the wrapper. Children that match no branch, such as layouts, add
    // nothing.
    for (QObject* child : panel->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
        if (auto* box = qobject_cast<QCheckBox*>(child))
            parts << u"check "_s + box->text();
        else if (auto* radio = qobject_cast<QRadioButton*>(child))
            parts << (radio->isChecked() ? u"(*)"_s : u"( )"_s) + radio->text();
        else if (auto* button = qobject_cast<QPushButton*>(child))
            swatches += button->isCheckable() ? 1 : 0;
        else if (auto* label = child->findChild<QLabel*>(); label && child->findChild<QPushButton*>())
            parts << u"colour "_s + label->text();
    }
    if (swatches)
        parts << QStringLiteral("%1 choices").arg(swatches);
    return parts.join(u" | "_s).toStdString();
}

// Keeps the order of Rows(), so comparing the result with a list checks the order of the rows as
// well as their content.
std::vector<std::string> DescribeRows(const EffectSettingsControl& g)
{
    std::vector<std::string> rows;
    for (QWidget* row : g.Rows())
        rows.push_back(Describe(row));
    return rows;
}

// GoogleTest makes a new fixture for each test, so every test starts with an empty panel. The
// table is built from page and textures and is therefore declared after them, which also means it
// is destroyed before them.
class SettingsPanel : public ::testing::Test {
protected:
    // Loads one effect's parameters. The table is reused between titles, so its check-box name and
    // flags are reset first; otherwise the shape flag of one title would still steer the next.
    // BuildAsTheEffectPage reads the same flags, so it must run before the next Fill.
    Parametrs Fill(const QString& title)
    {
        Parametrs p;
        table.sliderNameChek.clear();
        table.ShearEffectIsworq = false;
        table.sunlesstanIsworq = false;
        table.InitializeEffectsParamsOfTitle(title, p);
        return p;
    }

    Tests::TestOverlayTextures textures;
    Tests::TestPage page;
    EffectParameterTable table{page, textures};
    EffectSettingsControl panel;
};

TEST_F(SettingsPanel, RepresentativeEffectsGiveTheirRowsInOrderWithRangesAndDefaults)
{
    struct Case {
        QString title;
        std::vector<std::string> rows;
    };
    // The titles cover different branches of the builder: a check box with sliders, two radio
    // rows, swatches, shape icons, swatches with colour buttons, colour buttons alone, and a set
    // with nothing but the blend row. Angle starts hidden in Shears because the first icon is
    // chosen.
    const std::vector<Case> cases = {
        {u"Motion"_s,
         {"check Colorize", "slider Hue 100 [0,180]", "slider Distance 20 [0,100]", "slider Angle 40 [0,180]",
          "slider Noise 10 [0,100]", "slider Fade 0 [0,100]", "blend"}},
        {u"Mirror"_s,
         {"(*)horizontal | ( )vertical", "(*)Mode1 | ( )Mode2", "slider Offset 0 [0,100]", "blend"}},
        {u"B&W"_s, {"8 choices", "slider Intensity 0 [0,100]", "slider Fade 0 [0,100]", "blend"}},
        {u"Shears"_s, {"5 choices", "slider Size 40 [10,100]", "slider Angle 45 [0,360] hidden", "blend"}},
        {u"Gradient Color"_s,
         {"5 choices", "colour Color: 1 | colour Color: 2", "slider Hue 0 [0,360]", "slider Fade 0 [0,100]",
          "blend"}},
        {u"Sketcher1"_s,
         {"colour Color: 1 | colour Color: 2", "slider Mask 1 21 [0,255]", "slider Mask 2 7 [0,255]",
          "slider Magic 1 160 [0,255]", "slider Magic 2 224 [0,255]", "slider Fade 0 [0,100]", "blend"}},
        {u"None"_s, {"blend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const Parametrs p = Fill(c.title);
        BuildAsTheEffectPage(panel, p, table);
        EXPECT_EQ(DescribeRows(panel), c.rows);
    }

    // Every effect of the catalogue builds its panel: no parameter set has a
    // value array shorter than its names.
    for (const auto& category : EfectCategoris::Categories()) {
        // Counting starts at 1, which leaves out the first entry of each category. An empty
        // category is skipped without any index arithmetic going below zero.
        for (std::size_t i = 1; i < category.size(); ++i) {
            SCOPED_TRACE(category[i].Key.toStdString());
            const Parametrs p = Fill(category[i].Key);
            EXPECT_NO_THROW(BuildAsTheEffectPage(panel, p, table));
            EXPECT_EQ(panel.Rows().back(), panel.Blend);
        }
    }
}

TEST_F(SettingsPanel, SliderRowsKeepFractionsAndRefuseShortValueArraysBeforeBuilding)
{
    // The arrays go in as names, defaults, maxima, minima, with the maxima before the minima.
    // Swapping the last two would still compile.
    panel.InitSlider(std::vector<QString>{u"Amount"_s, u"Fade"_s}, std::vector<float>{0.25f, 37.8f},
                     std::vector<int32_t>{1, 100}, std::vector<int32_t>{0, 0});
    ASSERT_EQ(panel.slider.size(), 2u);
    EXPECT_EQ(panel.Count(), 2);
    EXPECT_EQ(panel.slider[0]->objectName(), u"Amount"_s);
    // The step depends on the range: 0 to 1 moves by 0.01, while 0 to 100 moves by 1.
    EXPECT_DOUBLE_EQ(panel.slider[0]->PropsSlider->StepFrequency(), 0.01);
    EXPECT_DOUBLE_EQ(panel.slider[0]->PropsSlider->Value(), double(0.25f));
    EXPECT_DOUBLE_EQ(panel.slider[1]->PropsSlider->StepFrequency(), 1);
    EXPECT_FLOAT_EQ(float(panel.slider[1]->PropsSlider->Value()), 37.8f) << "a value set in code stays exact";

    // Comparing the row pointers before and after shows that a refused call throws before it adds
    // even the first row, although that row's own values were complete.
    const auto rowsBefore = panel.Rows();
    EXPECT_THROW(panel.InitSlider(std::vector<QString>{u"A"_s, u"B"_s}, std::vector<float>{1},
                                  std::vector<int32_t>{9, 9}, std::vector<int32_t>{0, 0}),
                 std::out_of_range);
    // Missing defaults count as an array that is too short, so this throws too.
    EXPECT_THROW(panel.InitSlider(std::vector<QString>{u"A"_s}, std::nullopt, std::vector<int32_t>{9},
                                  std::vector<int32_t>{0}),
                 std::out_of_range);
    // Missing names mean there is nothing to build, so the call returns quietly instead of
    // throwing.
    panel.InitSlider(std::nullopt, std::vector<float>{1}, std::vector<int32_t>{9}, std::vector<int32_t>{0});
    EXPECT_EQ(panel.Rows(), rowsBefore);
    EXPECT_EQ(panel.slider.size(), 2u) << "refused calls keep the last rows' array";
}

TEST_F(SettingsPanel, ACheckBoxSliderLabelsItsBoxWithTheValueWhileItMoves)
{
    struct Case {
        int32_t min, max;
        double value;
        QString label;
    };
    // A range of 0 to 1 shows the fraction; wider ranges drop it towards zero. So 63.9 gives 63
    // where rounding would give 64, and -7.6 gives -7 where rounding down would give -8.
    for (const Case& c : {Case{0, 1, 0.25, u"Amount: 0.25"_s}, Case{0, 100, 63.9, u"Amount: 63"_s},
                          Case{-50, 50, -7.6, u"Amount: -7"_s}}) {
        panel.InitCheckBox_Slider(u"Amount"_s, c.max, c.min, 10);
        // Earlier passes leave their rows in the panel, so sp and cb have to refer to the row just
        // built for the label to match the case.
        auto* track = panel.sp->findChild<Platform::Slider*>();
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(panel.cb->isChecked());
        track->SetValue(c.value);
        EXPECT_EQ(panel.cb->text(), c.label);
    }
    const auto rows = panel.Rows().size();
    // Without a title no row is added.
    panel.InitCheckBox_Slider(std::nullopt, 1, 0, 0);
    EXPECT_EQ(panel.Rows().size(), rows);
}

TEST_F(SettingsPanel, ShapeIconsBuildTheirTwoSliderRowsAndShowThemByShape)
{
    panel.InitRadioBtn();
    // These pointers are used after every click below, so a choice may only show or hide the two
    // slider rows, not rebuild them.
    const auto rows = panel.Rows();
    ASSERT_EQ(rows.size(), 3u) << "the icon row, Size and Angle";
    ASSERT_EQ(panel.slider.size(), 2u);
    EXPECT_EQ(panel.rBtn.size(), 5u);
    EXPECT_TRUE(panel.rBtn[0]->isChecked());
    struct Case {
        int icon;
        Visibility size, angle;
    };
    // The order matters: icon 0 is already chosen, so the clicks start at 1. Icon 4 hides both
    // rows, 3 must then bring back Size alone, 1 brings back both, and returning to 0 hides Angle
    // again.
    for (const Case& c : {Case{1, Visibility::Visible, Visibility::Visible},
                          Case{4, Visibility::Collapsed, Visibility::Collapsed},
                          Case{3, Visibility::Visible, Visibility::Collapsed},
                          Case{1, Visibility::Visible, Visibility::Visible},
                          Case{0, Visibility::Visible, Visibility::Collapsed}}) {
        SCOPED_TRACE(c.icon);
        panel.rBtn[std::size_t(c.icon)]->click();
        EXPECT_TRUE(panel.rBtn[std::size_t(c.icon)]->isChecked());
        EXPECT_EQ(Platform::GetVisibility(rows[1]), c.size);
        EXPECT_EQ(Platform::GetVisibility(rows[2]), c.angle);
    }
    EXPECT_EQ(panel.Rows().size(), 3u) << "later choices build nothing more";
}

TEST_F(SettingsPanel, ASwatchChoiceRaisesMackupEventWithItsFill)
{
    std::vector<QBrush> raised;
    // Connected before the row is built, because building it already raises the first event.
    QObject::connect(&panel, &EffectSettingsControl::MackupEvent,
                     [&](QObject* sender, const MackupEventHundler& e) {
                         EXPECT_EQ(sender, &panel);
                         raised.push_back(e.getColor);
                     });
    // The gradients share their geometry and differ only in their stops, so the stops alone tell
    // which swatch raised the event.
    QLinearGradient first(0, 0, 1, 0), second(0, 0, 1, 0), third(0, 0, 1, 0);
    first.setStops({{0, Qt::red}, {1, Qt::blue}});
    second.setStops({{0, Qt::green}, {1, Qt::yellow}});
    third.setStops({{0, Qt::black}, {1, Qt::white}});
    panel.InitRadioBtnColor(EffectSettingsControl::Gradients{
        {std::make_shared<QLinearGradient>(first), std::make_shared<QLinearGradient>(second),
         std::make_shared<QLinearGradient>(third)}});
    ASSERT_EQ(raised.size(), 1u) << "the first swatch is chosen while the row is built";
    ASSERT_NE(raised[0].gradient(), nullptr);
    EXPECT_EQ(raised[0].gradient()->stops(), first.stops());

    panel.rBtn[2]->click();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].gradient()->stops(), third.stops());
    // The Tag property carries the swatch's zero-based position in the list.
    EXPECT_EQ(panel.rBtn[2]->property("Tag").toInt(), 2);
    panel.rBtn[2]->click(); // already chosen
    EXPECT_EQ(raised.size(), 2u);

    // An empty list and a null entry are both refused here, whereas ColorInit takes an empty list
    // and simply adds no row.
    EXPECT_THROW(panel.InitRadioBtnColor(EffectSettingsControl::Brushes{}), std::invalid_argument);
    EXPECT_THROW(panel.InitRadioBtnColor(EffectSettingsControl::Brushes{{nullptr}}), std::invalid_argument);
}

TEST_F(SettingsPanel, ColourButtonsAreLabelledAndSetBtnColorRefusesTooFewBrushes)
{
    panel.ColorInit(std::vector<QBrush>{QBrush(Qt::red)});
    ASSERT_EQ(panel.text.size(), 1u);
    // A single colour gets no number. With several, the labels count from 1, so index 2 reads
    // "Color: 3".
    EXPECT_EQ(panel.text[0]->text(), u"Color: "_s);
    panel.ColorInit(std::vector<QBrush>{QBrush(Qt::red), QBrush(Qt::green), QBrush(Qt::blue)});
    // A second ColorInit replaces the label array instead of adding to it: three entries, not
    // four.
    ASSERT_EQ(panel.text.size(), 3u);
    EXPECT_EQ(panel.text[2]->text(), u"Color: 3"_s);
    EXPECT_EQ(panel.BtnFill[1], ColorPicker::Color::FromArgb(255, 0, 255, 0));

    // Four brushes for three buttons are accepted, and the surplus one is ignored.
    panel.SetBtnColor(std::vector<QBrush>{QBrush(Qt::white), QBrush(Qt::black), QBrush(Qt::gray), QBrush(Qt::red)});
    EXPECT_EQ(panel.BtnFill[0], ColorPicker::Color::FromArgb(255, 255, 255, 255));
    EXPECT_EQ(panel.ColorBtn[1]->findChild<Platform::Rectangle*>()->Fill().color(), QColor(Qt::black));

    // One brush for three buttons throws before the first button is painted, so no yellow appears
    // even where a brush was available.
    EXPECT_THROW(panel.SetBtnColor(std::vector<QBrush>{QBrush(Qt::yellow)}), std::out_of_range);
    EXPECT_EQ(panel.BtnFill[0], ColorPicker::Color::FromArgb(255, 255, 255, 255)) << "nothing changed";

    panel.ColorInit(EffectSettingsControl::Brushes{});
    EXPECT_EQ(panel.text.size(), 3u) << "no colours, no row";

    // The shape-mask variant: its own labels, the photo and black-and-white
    // buttons show icons, and the tool attaches its own clicks.
    panel.ColorInitForShapeMask(EffectSettingsControl::Brushes{{std::make_shared<QBrush>(Qt::red),
                                                                 std::make_shared<QBrush>(Qt::green),
                                                                 std::make_shared<QBrush>(Qt::blue)}});
    ASSERT_EQ(panel.ColorBtn.size(), 3u);
    EXPECT_EQ(panel.text[0]->text(), u"Pattern: "_s);
    EXPECT_EQ(panel.text[2]->text(), u"B&W: "_s);
    EXPECT_EQ(panel.ColorBtn[1]->accessibleName(), u"Photo"_s) << "an icon alone, named for screen readers";
    EXPECT_EQ(panel.ColorBtn[2]->objectName(), u"2"_s);
    // The inner rectangle carries the colour fill, so its absence on the second button shows that
    // an icon has taken its place.
    EXPECT_NE(panel.ColorBtn[0]->findChild<Platform::Rectangle*>(), nullptr);
    EXPECT_EQ(panel.ColorBtn[1]->findChild<Platform::Rectangle*>(), nullptr);
    panel.ColorBtn[0]->click();
    EXPECT_FALSE(panel.picColor) << "no picker of its own";
}

TEST_F(SettingsPanel, TheCheckBoxOfAColourButtonEnablesIt)
{
    panel.InitCheckBox_Color(u"Colorize"_s, QBrush(QColor(0x12, 0x34, 0x56)));
    ASSERT_EQ(panel.ColorBtn.size(), 1u);
    EXPECT_EQ(panel.Count(), 1);
    // The brush colour arrives as an opaque ARGB value with its channels in the same order.
    EXPECT_EQ(panel.BtnFill[0], ColorPicker::Color::FromArgb(255, 0x12, 0x34, 0x56));
    // The box starts checked, so the first click clears it and disables the button, and the second
    // restores both.
    panel.cb->click();
    EXPECT_FALSE(panel.cb->isChecked());
    EXPECT_FALSE(panel.ColorBtn[0]->isEnabled());
    panel.cb->click();
    EXPECT_TRUE(panel.ColorBtn[0]->isEnabled());
}

// Opening the picker needs a launched application, so this test does not use the fixture. The
// application is declared before the panel and so outlives it.
TEST(SettingsPanelColours, APickedColourRaisesColorChangedWithRgbIndexAndColour)
{
    const Testing::LaunchedApp launched;
    EffectSettingsControl panel;
    panel.ColorInit(std::vector<QBrush>{QBrush(Qt::white), QBrush(QColor(1, 2, 3))});
    std::vector<ColorHundler> raised;
    QObject::connect(&panel, &EffectSettingsControl::ColorChanged,
                     [&](QObject*, const ColorHundler& e) { raised.push_back(e); });

    struct Case {
        ColorPicker::Color picked;
        int32_t packed;
    };
    // The packed value is red * 65536 + green * 256 + blue, so full red is 255 * 65536 = 16711680.
    // The second case has alpha 128 and packs to the same number: alpha is left out there but kept
    // in the event's Color.
    for (const Case& c : {Case{ColorPicker::Color::FromArgb(255, 255, 0, 0), 16711680},
                          Case{ColorPicker::Color::FromArgb(128, 255, 0, 0), 16711680},
                          Case{ColorPicker::Color::FromArgb(255, 0x12, 0xAB, 0xEF), 0x12ABEF}}) {
        // Emptied on every pass, so a size of 1 below means exactly one event for each confirmed
        // pick.
        raised.clear();
        panel.ColorBtn[1]->click();
        Testing::PumpShell(30);
        ASSERT_TRUE(panel.picColor && panel.picColor->IsShown());
        EXPECT_EQ(panel.ColorBtnIndex, 1);
        // From the second pass on, this is the colour picked in the pass before, so it also checks
        // that the pick was stored.
        EXPECT_EQ(panel.picColor->pColor(), panel.BtnFill[1]) << "the picker starts at the button's colour";
        panel.picColor->SetpColor(c.picked);
        panel.picColor->ConfirmButton->click();
        // The dialog closes some time after the click, so the results are read only once it is
        // gone.
        ASSERT_TRUE(Testing::PumpShellUntil([&] { return !panel.picColor->IsShown(); }));
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].colorChanged, c.packed);
        EXPECT_EQ(raised[0].Index, 1);
        EXPECT_EQ(raised[0].Color, c.picked);
        EXPECT_EQ(panel.BtnFill[1], c.picked);
        EXPECT_EQ(panel.ColorBtn[1]->findChild<Platform::Rectangle*>()->Fill().color(), c.picked.ToQColor());
    }
    EXPECT_EQ(panel.BtnFill[0], ColorPicker::Color::FromArgb(255, 255, 255, 255)) << "the other button kept its colour";
}

TEST_F(SettingsPanel, PlacementMovesAClosedPanelDownByItsRowsAtMostTheRowsMaximum)
{
    // A panel without rows is hidden altogether instead of being placed at zero.
    panel.isNull();
    EXPECT_EQ(Platform::GetVisibility(panel.LayoutRoot), Visibility::Collapsed);

    panel.InitSlider(std::vector<QString>{u"A"_s, u"B"_s}, std::vector<float>{1, 2}, std::vector<int32_t>{9, 9},
                     std::vector<int32_t>{0, 0});
    panel.isNull();
    EXPECT_EQ(Platform::GetVisibility(panel.LayoutRoot), Visibility::Visible);
    // Two slider rows move the panel down by 88. The check-box row then adds another 88, giving
    // 176, and SetIsEffect(true) adds 50, giving 226.
    EXPECT_DOUBLE_EQ(panel.TranslateY(), 88);
    panel.InitChackBox(u"Colorize"_s);
    panel.isNull();
    EXPECT_DOUBLE_EQ(panel.TranslateY(), 176);
    panel.SetIsEffect(true);
    panel.isNull();
    EXPECT_DOUBLE_EQ(panel.TranslateY(), 226);
    panel.InitRadioBtn(std::vector<QString>{u"one"_s, u"two"_s});
    panel.isNull();
    EXPECT_DOUBLE_EQ(panel.TranslateY(), 226 + 44 + 35) << "a strip counts the panel it holds";

    // A window 400 high limits the rows to 250.
    panel.resize(480, 400);
    // Calling the handler directly puts the new limit in force without waiting for a resize event.
    // The rows come to 226 + 44 + 35 = 305, so the limit of 250 now decides the position.
    panel.EffectSettingsControl_SizeChanged();
    EXPECT_EQ(panel.ScrollViewer->maximumHeight(), 250);
    EXPECT_DOUBLE_EQ(panel.TranslateY(), 250);

    // An open panel stays where it is.
    panel.toggleButton->setChecked(true);
    panel.SetTranslateY(0);
    panel.isNull();
    EXPECT_DOUBLE_EQ(panel.TranslateY(), 0);
}

TEST_F(SettingsPanel, OpensAndClosesWithItsToggle)
{
    panel.resize(480, 600);
    panel.InitSlider(std::vector<QString>{u"A"_s}, std::vector<float>{1}, std::vector<int32_t>{9},
                     std::vector<int32_t>{0});
    panel.InitBlendButton();
    panel.isNull();
    ASSERT_GT(panel.TranslateY(), 0);
    EXPECT_DOUBLE_EQ(Platform::GetOpacity(panel.SliderStack), 0) << "closed rows are invisible";

    panel.toggleButton->click();
    EXPECT_TRUE(panel.IsOpen());
    // Opacity is already 1 right after the click, so the rows are visible while the panel is still
    // sliding up. Only the movement has to be waited for.
    EXPECT_DOUBLE_EQ(Platform::GetOpacity(panel.SliderStack), 1);
    ASSERT_TRUE(Testing::PumpShellUntil([&] { return panel.TranslateY() == 0; }));

    panel.toggleButton->click();
    EXPECT_FALSE(panel.IsOpen());
    // When closed by the toggle, the panel rests one unit below the height of its scroll area.
    const double closed = panel.ScrollViewer->height() + 1;
    // The comparison is exact, so the animation has to finish precisely on its target; stopping a
    // fraction short would make the wait fail.
    ASSERT_TRUE(Testing::PumpShellUntil([&] { return panel.TranslateY() == closed; }));
    ASSERT_TRUE(Testing::PumpShellUntil([&] { return Platform::GetOpacity(panel.SliderStack) == 0; }));
}

TEST_F(SettingsPanel, ButtonRowsAndClearingKeepTheBlendRowForLater)
{
    panel.InitButton(std::vector<QString>(5, u"x"_s));
    EXPECT_EQ(panel.Rows().back()->height(), 60);
    panel.InitButton(std::vector<QString>(6, u"y"_s));
    EXPECT_EQ(panel.Rows().back()->height(), 120);
    ASSERT_EQ(panel.Btn.size(), 6u);
    EXPECT_EQ(panel.Btn[0]->size(), QSize(170, 50));
    panel.InitButton(std::nullopt);
    // A missing list leaves the buttons of the last row in place.
    EXPECT_EQ(panel.Btn.size(), 6u);

    panel.InitBlendButton();
    // Clearing takes the blend row out of the panel but must not destroy it, because the next
    // InitBlendButton puts the same widget back.
    panel.deleteStack();
    EXPECT_TRUE(panel.Rows().empty());
    EXPECT_TRUE(panel.Btn.empty()) << "no element of a removed row stays reachable";
    panel.InitBlendButton();
    EXPECT_EQ(panel.Rows(), std::vector<QWidget*>{panel.Blend});
}

TEST_F(SettingsPanel, TheHueTrackRunsDownFromTheColoursHue)
{
    // hsb is static and shared by all panels, so it is set to a known value first. Red has hue 0,
    // so a 7 that survives proves that no conversion took place.
    EffectSettingsControl::hsb = ColorPicker::HSBColor(7, 7, 7);
    panel.SetSliderColor(Qt::red);
    EXPECT_EQ(EffectSettingsControl::hsb.H, 7) << "no sliders: nothing is converted";

    panel.InitSlider(std::vector<QString>{u"Min Hue"_s, u"Max Hue"_s}, std::vector<float>{0, 360},
                     std::vector<int32_t>{360, 360}, std::vector<int32_t>{0, 0});
    panel.SetSliderColor(Qt::red);
    // The hue falls by 2 with each stop, from about 359 at index 0 to 359 - 60 = 299 at index 30.
    // The tolerance of 1 allows for whole-number hues.
    ASSERT_EQ(panel.HueGrad.size(), 45);
    const auto hueAt = [&](int j) { return panel.HueGrad[j].second.hue(); };
    EXPECT_NEAR(hueAt(0), 359, 1) << "hue 0 counts as 360";
    EXPECT_NEAR(hueAt(1), 357, 1);
    EXPECT_NEAR(hueAt(2), 355, 1);
    EXPECT_NEAR(hueAt(30), 299, 1);
    EXPECT_NEAR(panel.HueGrad[30].first, 30 * 0.033333333, 1e-9);
    // Index 30 lies at 30 * 0.033333333 = 0.99999999, just inside the track, and index 31 at about
    // 1.033. So of the 45 computed stops, 0 to 30 reach the brush, which makes 31.
    EXPECT_EQ(panel.HueBrush.stops().size(), 31) << "stops beyond the track's end are not drawn";
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
