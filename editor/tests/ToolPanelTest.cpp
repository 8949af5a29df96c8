/*
 * Drives a ToolPanel in a shown window with clicks, keys and drags, and checks which parts it
 * shows and what reaches the selected item. Select hands an item over and reads its values back
 * into the controls, Open clicks one of the options on offer, and the tests then compare the
 * panels shown or read the item's fields. Text is played by a FakeTextItem whose fields can be
 * read directly, other kinds by real sprites. Each test has its own panel, but within a test the
 * panel carries state from one item to the next, so the order of selections matters.
 */
#include "editor/toolpages/ToolPanel.h"

#include "controls/colors/ColorsListControl.h"
#include "controls/panels/BlendControl.h"
#include "controls/sliders/SliderControl.h"
#include "editor/sprites/ITextItem.h"
#include "editor/sprites/Sprite.h"
#include "editor/tests/support/FakeTextItem.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/SliderHandle.h"
#include "editor/tests/support/WidgetInput.h"
#include "editor/toolpages/SlidingPart.h"
#include "platform/drawing/Layer.h"
#include "platform/ui/Ellipse.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Editor {
namespace {

using Testing::FakeTextItem;

// The kind is what the panel goes by when it chooses options, pad and blend modes; no picture
// needs to be loaded for that.
std::unique_ptr<Sprite> Picture(BrushType kind)
{
    auto sprite = std::make_unique<Sprite>(false, false);
    sprite->SpriteBrushType = kind;
    return sprite;
}

// A click on row of a list, where the user sees it.
void ClickRow(QListWidget* list, int row)
{
    // A failed ASSERT leaves only this helper, so the calling test goes on and its later checks
    // may fail as well.
    ASSERT_TRUE(list->isVisible()) << "only a shown list can be clicked";
    // The rectangle is in the viewport's coordinates, so the click has to be sent to the viewport
    // and not to the list.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Compares the name kept in the row's user data, not the text shown, so the language does not
// matter. Gives -1 if no row has the name.
int RowNamed(const QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == name)
            return i;
    return -1;
}

// Steps of the inner slider that the user moves with the keys.
void Step(Controls::SliderControl* slider, int steps)
{
    // The sign chooses the key and the size the number of presses: -30 is thirty presses of Left.
    QSlider* inner = slider->PropsSlider->InnerSlider();
    for (int i = 0; i < std::abs(steps); ++i)
        Testing::Key(inner, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
}

// Owns the panel and offers the steps a user takes: select an item, open an option, look at what
// is shown.
class ToolPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(700, 400);
        panel.show();
        // Clicks and visibility checks need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // The factory is shared by the whole program, and the font test gives it a lambda that refers
    // to a local vector. Left in place, it would reach into a dead vector in the next test.
    void TearDown() override { TextItemFactories::SetFontList(nullptr); }

    // The order counts: the item first, then the options and panels for its kind, then its values
    // into the controls of that layout.
    void Select(SpriteBase* sprite)
    {
        panel.SetSprite(sprite);
        panel.UpdateLayout();
        panel.SetSettings();
    }
    void Open(const QString& option) { ClickRow(panel.OptionPanel, RowNamed(panel.OptionPanel, option)); }
    // Turns panel numbers into widgets for comparing with ShownPanels. The lists are compared
    // element by element, so the numbers have to be given in the order the panel reports them.
    std::vector<QWidget*> Panels(std::initializer_list<int> indices) const
    {
        std::vector<QWidget*> panels;
        for (int i : indices)
            panels.push_back(panel.Tools()[i]);
        return panels;
    }
    QStringList ShownBlendModes() const
    {
        QStringList names;
        // Modes that do not suit an item stay in the list as hidden rows, so counting rows alone
        // would not tell what the user sees.
        QListWidget* list = panel.BlendControl->BlendModesStackPanel;
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden())
                names.append(list->item(i)->data(Qt::UserRole).toString());
        return names;
    }

    ToolPanel panel;
};

TEST_F(ToolPanelTest, TheSlidesHideAndBringBackTheirPartsAndTurnBackMidway)
{
    // Starts a storyboard and runs the event loop until it is no longer active; false means it did
    // not end within the time allowed.
    const auto slid = [](Platform::Storyboard* storyboard) {
        storyboard->Begin();
        return Quorbel::Testing::PumpShellUntil(
            [storyboard] { return storyboard->GetCurrentState() != Platform::ClockState::Active; });
    };
    // It starts with the top slots closed and the bottom ones open.
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([this] { return !panel.Topgrid->isVisible(); }));
    EXPECT_TRUE(panel.Bottomgrid->isVisible());
    // Gives the layout time to settle after the top slot has closed, as the height taken next is
    // the measure for the rest of the test.
    Quorbel::Testing::PumpShell(20);
    const int full = panel.OptionGrid->height();
    ASSERT_GT(full, 0);

    // Away and back are told by effect, not by name: for the option row the animation named Open
    // slides it out and the one named Close brings it in, and the top slot has it the other way
    // round.
    const struct {
        SlidingPart* part;
        Platform::Storyboard* away;
        Platform::Storyboard* back;
    } cases[] = {{panel.OptionGrid, panel.ToolsOpenAnimation, panel.ToolsCloseAnimation},
                 {panel.Bottomgrid, panel.OpenDrawPanel, panel.CloseDrawPanel},
                 {panel.Topgrid, panel.CloseTopPanel, panel.OpenTopPanel}};
    for (const auto& c : cases) {
        const QString name = c.part->objectName();
        ASSERT_TRUE(slid(c.away)) << name.toStdString();
        EXPECT_FALSE(c.part->isVisible()) << name.toStdString();
        ASSERT_TRUE(slid(c.back)) << name.toStdString();
        EXPECT_TRUE(c.part->isVisible()) << name.toStdString();
        // The slide must not leave a height limit behind; QWIDGETSIZE_MAX is Qt's value for none,
        // and with a lower one the part could not grow with its layout.
        EXPECT_EQ(c.part->maximumHeight(), QWIDGETSIZE_MAX) << name.toStdString();
    }
    EXPECT_TRUE(panel.ToolsShown());
    // The loop ended with the top slot open, while the height was measured with it closed, so it
    // is closed again before comparing.
    ASSERT_TRUE(slid(panel.CloseTopPanel));
    Quorbel::Testing::PumpShell(20);
    EXPECT_EQ(panel.OptionGrid->height(), full) << "back at the height it had";

    // Brought back while still sliding away: it ends shown, at full height.
    panel.ToolsOpenAnimation->Begin();
    // The answer changes as soon as the slide starts, not when the row has gone.
    EXPECT_FALSE(panel.ToolsShown());
    // Long enough for the slide to be under way and meant to be too short for it to finish, so the
    // next storyboard has to turn it round.
    Quorbel::Testing::PumpShell(60);
    ASSERT_TRUE(slid(panel.ToolsCloseAnimation));
    EXPECT_TRUE(panel.OptionGrid->isVisible());
    EXPECT_TRUE(panel.ToolsShown());
    Quorbel::Testing::PumpShell(20);
    EXPECT_EQ(panel.OptionGrid->height(), full);
}

TEST_F(ToolPanelTest, EachKindGetsItsOptionRowPadAndFirstPanel)
{
    struct Case {
        BrushType kind;
        QStringList options;
        bool pad;
        int firstPanel;
    };
    // Text opens on its font, the others on opacity. A flare has no shadow and no pad, and only a
    // sticker adds a colour to the picture's options.
    const Case cases[] = {
        {BrushType::None, {"OpacityBtn", "HueBtn", "BlendBtn", "ShadowBtn"}, true, ToolPanel::OpacityPanel},
        {BrushType::Sticker, {"OpacityBtn", "HueBtn", "BlendBtn", "ColorBtn", "ShadowBtn"}, true,
         ToolPanel::OpacityPanel},
        {BrushType::Text,
         {"FontBtn", "SizeBtn", "FillBtn", "OpacityBtn", "StrokeBtn", "ShadowBtn", "FormatBtn", "BlendBtn"}, true,
         ToolPanel::FontPanelIndex},
        {BrushType::LenseFlare, {"OpacityBtn", "HueBtn", "BlendBtn"}, false, ToolPanel::OpacityPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Held by the common base, as the fake text and a sprite are different classes.
        std::unique_ptr<SpriteBase> sprite;
        if (c.kind == BrushType::Text)
            sprite = std::make_unique<FakeTextItem>();
        else
            sprite = Picture(c.kind);
        Select(sprite.get());
        EXPECT_EQ(panel.ShownOptions(), c.options);
        EXPECT_EQ(panel.grid3D->isVisible(), c.pad);
        // The read-back of a text's fill kind must leave the opened option's panel in place.
        EXPECT_EQ(panel.ShownPanels(), Panels({c.firstPanel}));
    }
    // With no item there is nothing to read back, so SetSettings is left out; the options and the
    // pad have to go away.
    panel.SetSprite(nullptr);
    panel.UpdateLayout();
    EXPECT_TRUE(panel.ShownOptions().isEmpty());
    EXPECT_FALSE(panel.grid3D->isVisible());
}

TEST_F(ToolPanelTest, OutlineAndShadowOpenOnTheirWidthAndBlurSwitchedOn)
{
    FakeTextItem text;
    Select(&text);

    // Opening the option is enough to turn the outline on; no row has been clicked yet.
    Open("StrokeBtn");
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::StrokePanel, ToolPanel::StrokeKindsPanel}));
    EXPECT_TRUE(text.hasStroke);
    // Row 0 means no outline: the width panel goes, and just the list of kinds stays so the user
    // can turn it on again.
    ClickRow(panel.StrokeActionPanel, 0);
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::StrokeKindsPanel}));
    EXPECT_FALSE(text.hasStroke);
    EXPECT_EQ(text.strokeWidth, 5) << "turning the outline off keeps its width";
    // Row 2 swaps the width for the colours.
    ClickRow(panel.StrokeActionPanel, 2);
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::StrokeColorPanel, ToolPanel::StrokeKindsPanel}));
    // Leaving and coming back starts at the width again and not at the colours chosen last, and
    // the outline is on after having been turned off.
    Open("FontBtn");
    Open("StrokeBtn");
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::StrokePanel, ToolPanel::StrokeKindsPanel}));
    EXPECT_TRUE(text.hasStroke);

    // The shadow goes the same way: switched on by opening, off by row 0, with its position under
    // row 2 and its blur first when it is opened again.
    Open("ShadowBtn");
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::ShadowBlendPanel, ToolPanel::ShadowPanel}));
    EXPECT_TRUE(text.hasShadow);
    ClickRow(panel.ShadowSettingPanel, 0);
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::ShadowPanel}));
    EXPECT_FALSE(text.hasShadow);
    ClickRow(panel.ShadowSettingPanel, 2);
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::ShadowPositionPanel, ToolPanel::ShadowPanel}));
    // Each click moves the shadow one step of 10 and turns it on.
    for (const auto& [row, dx, dy] : {std::tuple{0, 0, -10}, {1, 0, 10}, {2, -10, 0}, {3, 10, 0}}) {
        // Read in each round, because the steps add up on the same text: row 0 takes y down by 10
        // and row 1 brings it back, then rows 2 and 3 do the same with x.
        const float x = text.ShadowPosX, y = text.ShadowPosY;
        // Turned off first, so that only the click can have turned it on again.
        text.hasShadow = false;
        ClickRow(panel.ShadowPositionList, row);
        EXPECT_EQ(text.ShadowPosX, x + dx) << row;
        EXPECT_EQ(text.ShadowPosY, y + dy) << row;
        EXPECT_TRUE(text.hasShadow);
    }
    Open("FontBtn");
    Open("ShadowBtn");
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::ShadowBlendPanel, ToolPanel::ShadowPanel}));
    EXPECT_TRUE(text.hasShadow);

    // The panels chosen last belong to the panel and open for the next item too.
    ClickRow(panel.ShadowSettingPanel, 2);
    auto sticker = Picture(BrushType::Sticker);
    Select(sticker.get());
    Open("ShadowBtn");
    // The position was chosen last, yet the option opens on the blur for the new item and gives it
    // a shadow.
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::ShadowBlendPanel, ToolPanel::ShadowPanel}));
    EXPECT_TRUE(sticker->hasShadow);
}

TEST_F(ToolPanelTest, PadRingsFollowDragsWrapAndDoubleTapResetsOnlyTheItem)
{
    auto sprite = Picture(BrushType::Sticker);
    Select(sprite.get());
    // The first three rings change in height and the last three in width, so these six numbers
    // describe the pad completely.
    auto rings = [this] {
        std::vector<double> extents;
        for (int i = 0; i < 3; ++i)
            extents.push_back(panel.RingSize(i).height());
        for (int i = 3; i < 6; ++i)
            extents.push_back(panel.RingSize(i).width());
        return extents;
    };
    auto near = [](const std::vector<double>& actual, const std::vector<double>& expected) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 0.01) << "ring " << i + 1;
    };
    // The sizes fit 1 + 59 * |cos| with the rings of a group 60 degrees apart: 60 for the first at
    // rest, and 1 + 59 * 0.5 = 30.5 for the other two.
    near(rings(), {60, 30.5, 30.5, 60, 30.5, 30.5});
    for (int i = 0; i < 3; ++i) {
        // Widgets have whole pixels, so an extent such as 30.5 can be met only to within one.
        EXPECT_NEAR(panel.e[i]->height(), panel.RingSize(i).height(), 1) << "the ring widget takes its extent";
        EXPECT_NEAR(panel.e[i + 3]->width(), panel.RingSize(i + 3).width(), 1);
    }

    // A vertical drag of 90 turns the horizontal rings a quarter turn.
    const QPointF start(35, 5);
    // One pixel of drag is one degree, so moving 90 down turns the pad by 90.
    Quorbel::Testing::MouseGesture(panel.grid3D, {start, start + QPointF(0, 30), start + QPointF(0, 60),
                                                  start + QPointF(0, 90)});
    EXPECT_NEAR(panel.Rotation3D().x(), 90, 1e-9);
    EXPECT_NEAR(panel.Rotation3D().y(), 0, 1e-9);
    // At 90 degrees the first ring is edge-on at its least extent of 1, and the others reach 1 +
    // 59 * 0.866, about 52.09. The upright rings have not moved.
    near(rings(), {1, 52.09, 52.09, 60, 30.5, 30.5});
    EXPECT_NE(sprite->Layer()->RotationX(), 0) << "the drag tilts the item";
    EXPECT_TRUE(sprite->Get_3dChanged());

    // Angles wrap by remainder, keeping their sign: 90 + 260 + 20 = 370 → 10.
    Quorbel::Testing::MouseGesture(panel.grid3D, {start, start + QPointF(0, 130), start + QPointF(0, 260)});
    // A second gesture carries the angle over the full turn, so the 350 reached before has to be
    // kept between drags.
    Quorbel::Testing::MouseGesture(panel.grid3D, {start, start + QPointF(0, 10), start + QPointF(0, 20)});
    EXPECT_NEAR(panel.Rotation3D().x(), 10, 1e-9);
    // Horizontal drags turn the upright rings the other way: −350 − 20 → −10.
    Quorbel::Testing::MouseGesture(panel.grid3D, {start, start + QPointF(175, 0), start + QPointF(350, 0)});
    Quorbel::Testing::MouseGesture(panel.grid3D, {start, start + QPointF(10, 0), start + QPointF(20, 0)});
    // The sign survives the remainder: -370 becomes -10 and not 350.
    EXPECT_NEAR(panel.Rotation3D().y(), -10, 1e-9);

    // Taken while the pad is turned by 10 and -10, so a pad reset by the double click would show
    // as a difference.
    const auto before = rings();
    QTest::mouseDClick(panel.grid3D, Qt::LeftButton, {}, start.toPoint());
    EXPECT_FALSE(sprite->Get_3dChanged()) << "the item stands straight again";
    EXPECT_EQ(sprite->Layer()->RotationX(), 0);
    EXPECT_EQ(rings(), before) << "the pad keeps its own angles";
}

TEST_F(ToolPanelTest, BlendListShowsOnlyFlareModesForAFlareAndTextLeavesItAsItWas)
{
    const QStringList all = Controls::BlendControl::ItemNames();
    const QStringList flare = {"Screen", "Lighten", "Exclusion"};
    auto lens = Picture(BrushType::LenseFlare);
    auto sticker = Picture(BrushType::Sticker);
    FakeTextItem text;
    // The text comes once after the flare and once after the sticker, and each time finds the list
    // as the item before it left it. The flare at the end shows that a full list is cut down
    // again.
    const std::pair<SpriteBase*, QStringList> sequence[] = {
        {lens.get(), flare}, {&text, flare}, {sticker.get(), all}, {&text, all}, {lens.get(), flare}};
    for (const auto& [sprite, shown] : sequence) {
        Select(sprite);
        EXPECT_EQ(ShownBlendModes(), shown) << static_cast<int>(sprite->SpriteBrushType);
    }

    // The list shows the item's own mode, and choosing one sets it.
    sticker->SetBlendmode(LumetraC::BlendModes::Overlay);
    // Selected again after its mode was set from outside, since the list takes the mode over when
    // the item is read.
    Select(sticker.get());
    Open("BlendBtn");
    QListWidget* list = panel.BlendControl->BlendModesStackPanel;
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toString(), "Overlay");
    ClickRow(list, RowNamed(list, "Multiply"));
    EXPECT_EQ(sticker->Blendmode(), LumetraC::BlendModes::Multiply);
}

TEST_F(ToolPanelTest, ReadBackShowsTheItemsValuesWithoutWritingThemBack)
{
    FakeTextItem text;
    // The values are set before Select, which is what reads them; each differs from what a fresh
    // item would show.
    text.SetAlpha(0.35);
    text.SetHue(200);
    text.fontSize = 85;
    Select(&text);
    // Opacity runs to 100 on the slider, so an alpha of 0.35 reads as 35.
    EXPECT_DOUBLE_EQ(panel.OpacitySlider->PropsSlider->Value(), 35);
    EXPECT_NEAR(text.Alpha(), 0.35, 1e-6);
    EXPECT_DOUBLE_EQ(panel.HueSlider->PropsSlider->Value(), 200);
    EXPECT_DOUBLE_EQ(panel.SizeSlider->PropsSlider->Value(), 85);
    EXPECT_EQ(panel.gradient2->palette().color(QPalette::Window), QColor(Qt::white)) << "no gradient: swatches untouched";

    // A text with a gradient shows its colours and angle, and keeps its hue.
    FakeTextItem graded;
    graded.hasGradient = true;
    graded.gradientAngle = 135;
    graded.beginColor = QColor(10, 20, 30);
    graded.endColor = QColor(200, 100, 50);
    graded.SetHue(120);
    Select(&graded);
    EXPECT_DOUBLE_EQ(panel.GradSlider->Value(), 135);
    // The swatches are numbered against their order: gradient2 holds the first colour and
    // gradient1 the last.
    EXPECT_EQ(panel.gradient2->palette().color(QPalette::Window), graded.beginColor);
    EXPECT_EQ(panel.gradient1->palette().color(QPalette::Window), graded.endColor);
    // Applying a gradient sets the hue to 0, so a hue still at 120 shows that moving the angle
    // slider during the read-back applied nothing.
    EXPECT_DOUBLE_EQ(graded.Hue(), 120);
    EXPECT_DOUBLE_EQ(panel.HueSlider->PropsSlider->Value(), 120);

    // A photo's values, read back the same way.
    auto photo = Picture(BrushType::None);
    photo->SetAlpha(0.8);
    Select(photo.get());
    EXPECT_DOUBLE_EQ(panel.OpacitySlider->PropsSlider->Value(), 80);
}

TEST_F(ToolPanelTest, SlidersWriteIntoTheSelectedItem)
{
    FakeTextItem text;
    Select(&text);
    struct Case {
        const char* option;
        Controls::SliderControl* slider;
        int steps;
        std::function<double()> read;
        double expected;
    };
    // Each row counts from the item's own value: 100 - 30 = 70 percent opacity, a size of 52 + 3 =
    // 55, an outline of 5 + 4 = 9. The blur slider goes from 10 to 20, and the item gets that
    // times 0.3, which is 6.
    const Case cases[] = {
        {"OpacityBtn", panel.OpacitySlider, -30, [&] { return text.Alpha(); }, 0.70},
        {"SizeBtn", panel.SizeSlider, 3, [&] { return text.fontSize; }, 55},
        {"StrokeBtn", panel.StrokeSlider, 4, [&] { return text.strokeWidth; }, 9},
        {"ShadowBtn", panel.BlurSlider, 10, [&] { return text.shadowBlur; }, (10 + 10) * 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The slider has to be on screen for its keys, and for outline and shadow the opening also
        // turns them on, as checked after the loop.
        Open(c.option);
        Step(c.slider, c.steps);
        EXPECT_NEAR(c.read(), c.expected, 1e-4);
    }
    EXPECT_TRUE(text.hasStroke);
    EXPECT_TRUE(text.hasShadow);

    auto sticker = Picture(BrushType::Sticker);
    Select(sticker.get());
    Open("HueBtn");
    Step(panel.HueSlider, 12);
    EXPECT_DOUBLE_EQ(sticker->Hue(), 12);
    Open("SizeBtn"); // not a sticker's option: nothing opens
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::HuePanel}));
}

TEST_F(ToolPanelTest, SizeDragHidesOnlyATextItem)
{
    FakeTextItem text;
    auto sticker = Picture(BrushType::Sticker);
    for (SpriteBase* sprite : std::initializer_list<SpriteBase*>{&text, sticker.get()}) {
        Select(sprite);
        // Text is hidden while its size is dragged; the sticker goes through the same press to
        // show that this depends on the kind of item.
        const bool isText = sprite == &text;
        if (isText)
            Open("SizeBtn");
        else
            panel.Tools()[ToolPanel::SizePanel]->show(); // never offered for a sticker; the drag still must not hide it
        QSlider* inner = panel.SizeSlider->PropsSlider->InnerSlider();
        ASSERT_TRUE(inner->isVisible());
        // Pressed on the handle itself, so the press starts a drag without making the slider jump.
        const QPoint handle = Testing::SliderHandle(inner);
        QTest::mousePress(inner, Qt::LeftButton, {}, handle);
        EXPECT_EQ(sprite->opacity(), isText ? 0 : 1);
        QTest::mouseRelease(inner, Qt::LeftButton, {}, handle);
        // Letting go brings the item back, without any movement in between.
        EXPECT_EQ(sprite->opacity(), 1);
    }
}

TEST_F(ToolPanelTest, ColoursReachTheItemWithTheirAlphaAndResetTheHue)
{
    auto sticker = Picture(BrushType::Sticker);
    // A hue other than 0, so that the reset by the colour can be seen.
    sticker->SetHue(90);
    Select(sticker.get());
    Open("ColorBtn");
    ClickRow(panel.FillColorsList->lvColor, 3);
    // The row number is also the index into the colour table, so the expected colour is taken from
    // where the list gets it.
    const auto swatch = Controls::ColorsListControl::HexToColor(Controls::ColorsListControl::arr.at(3));
    ASSERT_TRUE(swatch);
    // QColor::rgb leaves the alpha out, so the colour is compared here and its alpha of 196 on its
    // own.
    EXPECT_EQ(sticker->Color().rgb(), swatch->ToQColor().rgb());
    EXPECT_EQ(sticker->Color().alpha(), 196);
    EXPECT_DOUBLE_EQ(sticker->Hue(), 0);

    FakeTextItem text;
    text.hasGradient = true;
    Select(&text);
    Open("FillBtn");
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::ColorPanel, ToolPanel::FillKindsPanel}));
    ClickRow(panel.FillColorsList->lvColor, 5);
    EXPECT_EQ(text.Color().alpha(), 196);
    EXPECT_FALSE(text.hasGradient) << "a plain colour ends the gradient";

    Open("StrokeBtn");
    ClickRow(panel.StrokeActionPanel, 2);
    ClickRow(panel.StrokeColorsList->lvColor, 5);
    // An outline colour is fully opaque, while the fill from the same row 5 has 196; apart from
    // that the two are equal.
    EXPECT_EQ(text.strokeColor.alpha(), 255);
    EXPECT_EQ(text.strokeColor.rgb(), text.Color().rgb());
}

TEST_F(ToolPanelTest, GradientEndsFollowTheAngleAndFillKindsSwapTheTopPanel)
{
    FakeTextItem text;
    // Twice as wide as high, so that the gradient's end points below show which side each one was
    // taken from.
    text.textSize = QSizeF(200, 100);
    text.SetHue(45);
    Select(&text);
    Open("FillBtn");
    struct Kind {
        int row;
        int panel;
    };
    // Rows and panels do not run in the same order. The gradient is left for last, so the text
    // ends the loop with one and the angles below have something to turn.
    for (const Kind kind : {Kind{1, ToolPanel::HuePanel}, Kind{3, ToolPanel::TexturesPanel},
                            Kind{0, ToolPanel::ColorPanel}, Kind{2, ToolPanel::GradientPanel}}) {
        ClickRow(panel.FillPanel, kind.row);
        EXPECT_EQ(panel.ShownPanels(), Panels({kind.panel, ToolPanel::FillKindsPanel})) << kind.row;
        // Holds the number of the panel, not the row that was clicked.
        EXPECT_EQ(panel.FillSelectionIndex, kind.panel);
    }
    EXPECT_TRUE(text.hasGradient) << "choosing the gradient kind applies it";
    EXPECT_DOUBLE_EQ(text.Hue(), 0);

    struct End {
        double angle;
        QPointF begin;
        QPointF end;
    };
    // The start lies at centre + (half width * cos, half height * sin) and the end opposite. With
    // the centre at (100, 50), 90 degrees gives 100 + 0 and 50 + 50, so it runs from (100, 100) up
    // to (100, 0).
    const End ends[] = {
        {0, {200, 50}, {0, 50}}, {90, {100, 100}, {100, 0}}, {180, {0, 50}, {200, 50}}, {270, {100, 0}, {100, 100}}};
    for (const End& e : ends) {
        // Set anew for each angle, because the gradient of the round before has put it back to 0;
        // SetSettings then brings the controls into line with it.
        text.SetHue(45);
        panel.SetSettings();
        panel.GradSlider->SetValue(e.angle == 0 ? 1 : 0); // so that the angle below is a change
        panel.GradSlider->SetValue(e.angle);
        ASSERT_TRUE(text.gradient);
        EXPECT_NEAR(text.gradient->from.x(), e.begin.x(), 1e-3) << e.angle;
        EXPECT_NEAR(text.gradient->from.y(), e.begin.y(), 1e-3) << e.angle;
        EXPECT_NEAR(text.gradient->to.x(), e.end.x(), 1e-3) << e.angle;
        EXPECT_NEAR(text.gradient->to.y(), e.end.y(), 1e-3) << e.angle;
        EXPECT_DOUBLE_EQ(text.gradientAngle, e.angle);
        EXPECT_DOUBLE_EQ(text.Hue(), 0) << "a gradient resets the hue";
    }
    // A sticker has no gradient: the slider writes nothing into it.
    auto sticker = Picture(BrushType::Sticker);
    Select(sticker.get());
    // Emptied after the sticker was selected, so a gradient found here could only come from a
    // panel still writing to the text it showed before.
    text.gradient.reset();
    panel.GradSlider->SetValue(30);
    EXPECT_FALSE(text.gradient);
}

TEST_F(ToolPanelTest, AlignmentTagsReachTheText)
{
    FakeTextItem text;
    Select(&text);
    Open("FormatBtn");
    using LumetraC::TextAligment;
    // The rows stand for leading, centre and trailing in this order; the centre is clicked last,
    // after both ends.
    for (const auto& [row, expected] : {std::pair{0, TextAligment::TEXT_ALIGNMENT_LEADING},
                                        {2, TextAligment::TEXT_ALIGNMENT_TRAILING},
                                        {1, TextAligment::TEXT_ALIGNMENT_CENTER}}) {
        ClickRow(panel.AligmentList, row);
        EXPECT_EQ(text.aligment, expected) << row;
    }
}

TEST_F(ToolPanelTest, FontGridIsMadeOnceAndFollowsTheSelectedText)
{
    // Stands in for the real font list and records which text it was given and how often its
    // selection was cleared.
    struct Grid final : IFontList {
        explicit Grid(QWidget* parent) : widget(new QWidget(parent)) {}
        QWidget* Widget() override { return widget; }
        void SetCurentSprite(ITextItem* item) override { current = item; }
        void ClearSelection() override { ++cleared; }
        QWidget* widget;
        ITextItem* current = nullptr;
        int cleared = 0;
    };
    std::vector<std::unique_ptr<Grid>> made;
    // Set before the first text is selected, as that is when the panel asks for its list. The
    // vector owns each grid and the panel gets a bare pointer.
    TextItemFactories::SetFontList([&made](QWidget* parent) {
        made.push_back(std::make_unique<Grid>(parent));
        return made.back().get();
    });
    FakeTextItem first, second;
    auto sticker = Picture(BrushType::Sticker);
    Select(&first);
    // The sticker between the two texts makes the panel leave the font list and come back to it,
    // which must not make a second one.
    Select(sticker.get());
    Select(&second);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->current, &second);
    // Cleared twice for two texts; the sticker has no font and adds nothing.
    EXPECT_EQ(made[0]->cleared, 2);
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::FontPanelIndex}));
    EXPECT_TRUE(made[0]->widget->isVisible()) << "the grid shows in the font panel";

    // The add page clears the opening option when it adds a text; a set one opens instead.
    panel.Textselectionindex = 1;
    Select(&first);
    // Index 1 is the second option of a text, the size. Once the index is reset, the first option,
    // the font, opens again.
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::SizePanel}));
    panel.Textselectionindex.reset();
    Select(&second);
    EXPECT_EQ(panel.ShownPanels(), Panels({ToolPanel::FontPanelIndex}));
}

} // namespace
} // namespace Quorbel::Editor
