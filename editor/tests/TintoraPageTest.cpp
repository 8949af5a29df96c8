// The colour-splash tool through the editor: picking colours into the slots
// and removing them, the hue sliders, zoom by wheel and pinch, the brush and
// its stage, the long press and the compare button, Done, Close and sources
// that cannot be opened.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/PackagedIconsOnly.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/tests/support/WidgetInput.h"

#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/sliders/SliderControl.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/toolpages/TintoraPage.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/TintoraBrush.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "shell/tests/window/LanguageScope.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "texts/AppResources.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace Quorbel::Editor::Testing {
namespace {

// These three colours have hues of roughly 0, 130 and 234 degrees, so they lie more than 100
// degrees apart, well beyond the 40 degrees a slot starts with. None of them passes IsGrey: the
// closest is Blue, whose red and green still differ by 20. A pixel therefore shows plainly whether
// its colour was kept or greyed.
const QColor Red(220, 20, 20);
const QColor Green(40, 160, 60);
const QColor Blue(20, 40, 220);

// A red square in the middle of a green field whose last column is blue: the
// centre is red, the field turns grey when only red is kept.
QImage RedOnGreen(int w = 120, int h = 80)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Green);
    // At the default 120 by 80 the square covers columns 40 to 79 and rows 20 to 59. The strokes
    // drawn in the tests run from x 45 to 75 at y 30 and 50, so they stay on red.
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 3; x < w * 2 / 3; ++x)
            image.setPixelColor(x, y, Red);
    // Painted after the fill, one pixel wide: at the default width only x = 119 is blue. Reading
    // blue proves that a position past the right edge was brought back to the last column.
    for (int y = 0; y < h; ++y)
        image.setPixelColor(w - 1, y, Blue);
    return image;
}

// Compares neighbouring channels with a tolerance of 2, which leaves room for rounding in the
// effect. Red and blue are not compared directly, so they may differ by up to 4.
bool IsGrey(QColor c)
{
    return std::abs(c.red() - c.green()) <= 2 && std::abs(c.green() - c.blue()) <= 2;
}

class TintoraPageTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        // The name has to match the string that Open and the tests pass when they ask the editor
        // for the page.
        Platform::PageRegistry::Register<TintoraPage>("TintoraPage");
    }

    // Writes the picture twice, once as the photo the editor holds and once as the separate source
    // the page works on. The set-up is awaited with EXPECT, since ASSERT cannot be used in a
    // function that returns a value. The result may thus be null or a page that is not ready,
    // which is why callers assert both before going on.
    TintoraPage* Open(const QImage& picture = RedOnGreen())
    {
        Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(picture, QStringLiteral("Photos/splash.png")));
        if (!editor)
            return nullptr;
        auto* page = OpenOn<TintoraPage>(*editor, QStringLiteral("TintoraPage"),
                                         WritePicture(picture, QStringLiteral("Temp/splash-source.png")));
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsSetUp(); }, 10000));
        }
        return page;
    }

    // Where a picture pixel is on the canvas the user touches.
    static QPointF OnCanvas(TintoraPage* page, QPointF pixel)
    {
        // PagePoint answers in page coordinates, while the events go to ImageContentGrid, so the
        // point is mapped into that widget. The result holds for the current layout and zoom;
        // compute it anew for each event instead of storing it across steps that move panels.
        return page->ImageContentGrid->mapFrom(page, page->PagePoint(pixel));
    }
    static void Tap(TintoraPage* page, QPointF pixel)
    {
        Press(page->ImageContentGrid, OnCanvas(page, pixel));
        Release(page->ImageContentGrid, OnCanvas(page, pixel));
    }
    // Lets the page draw and reads the picture it shows at a pixel.
    static QColor Shown(TintoraPage* page, QPointF pixel)
    {
        // Without this wait the frame could still be the one from before the last change. The
        // frame is indexed directly with picture pixels, so zoom and screen position play no part
        // in what is read.
        EXPECT_TRUE(PumpShellUntil([&] { return !page->IsRenderPending(); }));
        const QImage frame = page->MainSwapChain->CurrentFrame();
        return frame.pixelColor(pixel.toPoint());
    }
    // Whether a storyboard or an animation of the page still runs.
    static bool Animating(const TintoraPage* page)
    {
        // Storyboards are asked for their own clock state, separately from the Qt animations
        // below. Both searches go through all descendants, so a slide inside a nested panel counts
        // too.
        for (const Platform::Storyboard* board : page->findChildren<Platform::Storyboard*>())
            if (board->GetCurrentState() == Platform::ClockState::Active)
                return true;
        for (const QAbstractAnimation* animation : page->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        return false;
    }
    // Waits until the page's layout has stopped changing after a step that
    // shows or hides its panels: its slides have run out, and the picture
    // stands where it stood a moment before.
    static void Settled(TintoraPage* page)
    {
        // Starts as a null rectangle, so the first reading of a visible canvas cannot match. At
        // least two equal readings, 60 ms apart and with nothing animating, are needed before the
        // wait ends.
        QRect last;
        EXPECT_TRUE(PumpShellUntil([&] {
            const QRect now(page->ImageContentGrid->mapToGlobal(QPoint(0, 0)), page->ImageContentGrid->size());
            const bool same = now == last && !Animating(page);
            last = now;
            // Keeps events running between two readings, so layout and slides can move on. Without
            // the pause two readings could agree merely because nothing had had time to happen.
            QTest::qWait(60);
            return same;
        }, Quorbel::Testing::BusyMachineMs));
    }
    static Platform::Slider* HueSlider(TintoraPage* page, int i)
    {
        // Index 0 is the lower hue and index 1 the upper one, both in degrees; the page stores
        // them per slot as fractions of 360.
        return page->gridSettings->slider[static_cast<std::size_t>(i)]->PropsSlider;
    }
    // Control is the default modifier because the page zooms only with it held. The delta is in
    // Qt's angle units, where 120 is one notch of an ordinary mouse wheel.
    static void Wheel(TintoraPage* page, int delta, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        const QPointF at(50, 50);
        QWheelEvent event(at, page->ImageContentGrid->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // Delivered synchronously, so a test can check the scale and the brush on the next line
        // without pumping events.
        QApplication::sendEvent(page->ImageContentGrid, &event);
    }

    // Both points are picture pixels of the default 120 by 80 picture: (60, 40) lies in the red
    // square and (10, 10) on the green field. A test with another size has to bring its own
    // points.
    const QPointF centre{60, 40};
    const QPointF field{10, 10};
};

TEST_F(TintoraPageTest, APickKeepsItsColourAndGreysTheRest)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    // The circle starts centred, showing the colour under it.
    EXPECT_TRUE(page->IsFocusShown());
    EXPECT_EQ(page->FocusColor(), Red);
    // Drawing needs a colour to work on: the button is disabled until the first pick and again
    // once the last colour is removed.
    EXPECT_FALSE(page->DrawBtn->isEnabled());
    Tap(page, centre);
    EXPECT_EQ(page->SplashColors()[0], Red);
    EXPECT_FALSE(page->IsFocusShown());
    EXPECT_TRUE(page->DrawBtn->isEnabled());
    EXPECT_TRUE(page->RemoveColorBtnGrid->isVisibleTo(page));
    EXPECT_TRUE(page->gridSettings->toggleButton->isChecked());
    EXPECT_EQ(Shown(page, centre), Red);
    EXPECT_TRUE(IsGrey(Shown(page, field))) << Shown(page, field).name().toStdString();
    EXPECT_TRUE(page->IsChange());
}

// In a language other than English the settings name the hue range and the
// renditions in that language.
TEST_F(TintoraPageTest, TheSettingsReadInThePagesLanguage)
{
    const Quorbel::Testing::LanguageScope scope;
    // The culture is set before the page opens, so the texts are already in that language when the
    // controls are built.
    AppResources::SetCulture(QStringLiteral("ru"));
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    // Asserted, not expected, because the table below indexes both containers and would read past
    // the end if one were shorter.
    ASSERT_EQ(page->gridSettings->slider.size(), 2u);
    ASSERT_EQ(page->gridSettings->rBtn.size(), 2u);
    const std::pair<QString, const char*> shown[] = {
        {page->gridSettings->slider[0]->PropsText->text(), "splash_min_hue"},
        {page->gridSettings->slider[1]->PropsText->text(), "splash_max_hue"},
        {page->gridSettings->rBtn[0]->text(), "gray_scale"},
        {page->gridSettings->rBtn[1]->text(), "sepia"}};
    for (const auto& [text, key] : shown) {
        SCOPED_TRACE(key);
        // A key without a text turns into an empty string here, so a control that shows something
        // fails the comparison instead of the test stopping on an empty optional.
        EXPECT_EQ(text.toStdString(), AppResources::GetString(QString::fromLatin1(key)).value_or(QString()).toStdString());
        // If the lookup itself fell back to English, both sides of the comparison above would
        // agree. This check still catches that for the hue labels.
        EXPECT_FALSE(text.contains(QStringLiteral("Hue"))) << text.toStdString();
    }
}

// After a pick every button the page shows carries its icon, also without an
// icon theme.
TEST_F(TintoraPageTest, EveryButtonShownAfterAPickCarriesItsIcon)
{
    // Created before the page, so the buttons get their icons while no theme can supply them, and
    // kept until the test ends.
    const Quorbel::Testing::PackagedIconsOnly noTheme;
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    // The loop below skips hidden buttons, so it would pass silently if the remove button never
    // appeared. Asserting its visibility first rules that out.
    ASSERT_TRUE(page->RemoveColorBtn->isVisibleTo(page));
    EXPECT_TRUE(Quorbel::Testing::IconDraws(page->RemoveColorBtn->icon()));
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(page)) {
            EXPECT_TRUE(ButtonDressCheck::IsDressed(*button)) << button->objectName().toStdString();
        }
    }
}

TEST_F(TintoraPageTest, AnEmptySlotStartsAtFortyDegreesAndShowsThePlainPicture)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    // 70 and 20 both differ from the starting 40, so values carried over into the next slot would
    // show up in the checks on slot 1.
    HueSlider(page, 0)->SetValue(70);
    HueSlider(page, 1)->SetValue(20);
    EXPECT_FLOAT_EQ(page->SliderMinValues()[0], 70.f / 360);
    EXPECT_FLOAT_EQ(page->SliderMaxValues()[0], 20.f / 360);

    // Choosing an empty slot does several things at once: it puts both sliders on 40, stores 40 /
    // 360 = 1/9 as that slot's range, brings the circle back to the middle and turns the effect
    // off.
    QTest::mouseClick(page->Plus[1], Qt::LeftButton);
    EXPECT_EQ(page->ActiveSlot(), 1);
    EXPECT_EQ(HueSlider(page, 0)->Value(), 40);
    EXPECT_EQ(HueSlider(page, 1)->Value(), 40);
    EXPECT_FLOAT_EQ(page->SliderMinValues()[1], 1.f / 9);
    EXPECT_FLOAT_EQ(page->SliderMaxValues()[1], 1.f / 9);
    // The first slot keeps its own values.
    EXPECT_FLOAT_EQ(page->SliderMinValues()[0], 70.f / 360);
    EXPECT_TRUE(page->IsFocusShown());
    EXPECT_NEAR(page->FocusCentre().x(), 60, 1);
    EXPECT_NEAR(page->FocusCentre().y(), 40, 1);
    // Slot 0 still holds red, which would grey the field if the effect were drawn. Green here
    // means the plain picture is shown.
    EXPECT_EQ(Shown(page, field), Green);
}

TEST_F(TintoraPageTest, AFilledSlotShowsItsHuesAndASecondClickTogglesTheSettings)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    HueSlider(page, 0)->SetValue(90);
    // 90 degrees out of 360 is stored as 0.25.
    EXPECT_FLOAT_EQ(page->SliderMinValues()[0], 0.25f);
    QTest::mouseClick(page->Plus[1], Qt::LeftButton);
    Tap(page, field);
    EXPECT_EQ(page->SplashColors()[1], Green);
    // The pick shows the effect again, which choosing the empty slot had
    // turned off: both colours kept, the blue edge grey.
    EXPECT_EQ(Shown(page, field), Green);
    EXPECT_EQ(Shown(page, centre), Red);
    // Column 119 is the blue edge, which neither slot keeps, so it proves that the effect is on
    // and that the green and red above are not just the plain picture.
    EXPECT_TRUE(IsGrey(Shown(page, {119, 40})));

    QTest::mouseClick(page->Plus[0], Qt::LeftButton);
    EXPECT_EQ(page->ActiveSlot(), 0);
    EXPECT_FALSE(page->IsFocusShown());
    EXPECT_EQ(HueSlider(page, 0)->Value(), 90);
    EXPECT_EQ(HueSlider(page, 1)->Value(), 40);
    // The state is read, not assumed, because earlier steps decide whether the panel is open. The
    // second click on slot 0 flips it to the opposite of this value.
    const bool open = page->gridSettings->toggleButton->isChecked();
    QTest::mouseClick(page->Plus[0], Qt::LeftButton);
    EXPECT_NE(page->gridSettings->toggleButton->isChecked(), open);
    // Another filled slot only switches the sliders.
    QTest::mouseClick(page->Plus[1], Qt::LeftButton);
    // Still the opposite of the first reading: the click before this one flipped the panel, and
    // switching to slot 1 has not flipped it back.
    EXPECT_NE(page->gridSettings->toggleButton->isChecked(), open);
    EXPECT_EQ(HueSlider(page, 0)->Value(), 40);
}

TEST_F(TintoraPageTest, RemovingAColourMakesThePreviousFilledSlotActive)
{
    struct Row {
        std::vector<int> filled;
        int removed;
        int active;
    };
    // Two slots are filled in each row, so removing one leaves exactly one for the page to
    // activate. With 0 and 2 filled, removing 0 has to go round to 2; with 1 and 2 filled,
    // removing 1 has to pass the empty slot 0.
    const Row rows[] = {{{0, 2}, 0, 2}, {{0, 1}, 1, 0}, {{1, 2}, 1, 2}};
    for (const Row& row : rows) {
        TintoraPage* page = Open();
        ASSERT_TRUE(page && page->IsSetUp());
        for (int slot : row.filled) {
            QTest::mouseClick(page->Plus[static_cast<std::size_t>(slot)], Qt::LeftButton);
            Tap(page, centre);
            // Gives 10, 30 or 50 for slots 0, 1 and 2, so the slider value tells whose hues are on
            // show and none equals the starting 40.
            HueSlider(page, 0)->SetValue(10 + 20 * slot);
        }
        // The remove button works on the active slot, so the slot to remove is chosen first. In
        // the second row it is active already, and this click merely toggles the settings panel.
        QTest::mouseClick(page->Plus[static_cast<std::size_t>(row.removed)], Qt::LeftButton);
        const double shown = HueSlider(page, 0)->Value();
        page->RemoveColorBtn->click();
        const auto removed = static_cast<std::size_t>(row.removed);
        EXPECT_EQ(page->ActiveSlot(), row.active) << "removing " << row.removed;
        EXPECT_TRUE(page->Plus[static_cast<std::size_t>(row.active)]->isChecked());
        // Checking the slot for the user chooses nothing: the sliders stay.
        EXPECT_EQ(HueSlider(page, 0)->Value(), shown);
        EXPECT_FALSE(page->IsFocusShown());
        // A fully transparent colour marks a slot as empty. The hue range goes back to 1/9 along
        // with it, so nothing of the old pick is left for the next one.
        EXPECT_EQ(page->SplashColors()[removed].alpha(), 0);
        EXPECT_FLOAT_EQ(page->SliderMinValues()[removed], 1.f / 9);
        EXPECT_FLOAT_EQ(page->SliderMaxValues()[removed], 1.f / 9);
        EXPECT_FALSE(page->Splash()->Slots()[removed].active);
        EXPECT_TRUE(page->Splash()->Slots()[static_cast<std::size_t>(row.active)].active);
        EXPECT_TRUE(page->DrawBtn->isEnabled());
        // Leaves the page so that the next row starts with a new one; the page pointer must not be
        // used after this.
        Frame().GoBack();
    }
}

TEST_F(TintoraPageTest, RemovingTheLastColourReturnsToTheStart)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    // The hue settings show only once there is a colour to set.
    EXPECT_FALSE(page->gridSettings->isVisibleTo(page));
    // Uses slot 2 so that the return to slot 0 can be seen. Picking into slot 0 would leave the
    // active slot the same before and after.
    QTest::mouseClick(page->Plus[2], Qt::LeftButton);
    Tap(page, centre);
    EXPECT_TRUE(page->gridSettings->isVisibleTo(page));
    page->RemoveColorBtn->click();
    EXPECT_FALSE(page->gridSettings->isVisibleTo(page));
    EXPECT_TRUE(page->IsFocusShown());
    EXPECT_NEAR(page->FocusCentre().x(), 60, 1);
    EXPECT_NEAR(page->FocusCentre().y(), 40, 1);
    EXPECT_FALSE(page->DrawBtn->isEnabled());
    EXPECT_TRUE(page->Plus[0]->isChecked());
    EXPECT_EQ(page->ActiveSlot(), 0);
    EXPECT_FALSE(page->RemoveColorBtnGrid->isVisibleTo(page));
    EXPECT_FALSE(page->gridSettings->toggleButton->isChecked());
    for (const auto& slot : page->Splash()->Slots())
        EXPECT_FALSE(slot.active);
    // The plain picture while the next colour is chosen.
    EXPECT_EQ(Shown(page, field), Green);
}

TEST_F(TintoraPageTest, TheCircleStopsOnTheEdgeAndSamplesTheLastColumnAndRow)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Press(page->ImageContentGrid, OnCanvas(page, centre));
    Move(page->ImageContentGrid, OnCanvas(page, {200, 40}));
    // The circle may stand at 120, the edge itself, which is one past the last column index. The
    // colour must then come from column 119, here the blue one.
    EXPECT_DOUBLE_EQ(page->FocusCentre().x(), 120);
    EXPECT_EQ(page->FocusColor(), Blue);
    Move(page->ImageContentGrid, OnCanvas(page, {30, 300}));
    // The same at the bottom: the centre stops at 80 while the sample comes from row 79. At x = 30
    // that lies left of the red square, hence green.
    EXPECT_DOUBLE_EQ(page->FocusCentre().y(), 80);
    EXPECT_EQ(page->FocusColor(), Green);
    Move(page->ImageContentGrid, OnCanvas(page, {-40, -40}));
    EXPECT_EQ(page->FocusCentre(), QPointF(0, 0));
    Release(page->ImageContentGrid, OnCanvas(page, {-40, -40}));
    // The release picks at the clamped position, so a finger let go outside the picture still
    // fills the slot, here with the pixel at (0, 0).
    EXPECT_EQ(page->SplashColors()[0], Green);
}

TEST_F(TintoraPageTest, ControlWheelZoomsWithinItsStopsAndKeepsTheBrushOnScreen)
{
    // Deltas of 49 either way count as noise and leave the factor at 1, whereas a full notch
    // changes the scale by 4 percent.
    EXPECT_DOUBLE_EQ(TintoraPage::WheelFactor(49), 1);
    EXPECT_DOUBLE_EQ(TintoraPage::WheelFactor(-49), 1);
    EXPECT_DOUBLE_EQ(TintoraPage::WheelFactor(120), 1.04);
    EXPECT_DOUBLE_EQ(TintoraPage::WheelFactor(-120), 0.96);

    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    const float start = page->BrushInfo()->BrushWidth;
    // Two events that must not zoom: a full notch without Control, and a delta too small to count
    // with it.
    Wheel(page, 120, Qt::NoModifier);
    Wheel(page, 49);
    EXPECT_EQ(page->SwapChainParentGridTransform.ScaleX, 1);
    EXPECT_EQ(page->BrushInfo()->BrushWidth, start);

    // 1.04 to the power of 42 already exceeds 5, so the remaining notches push against the upper
    // stop and must change nothing.
    for (int i = 0; i < 60; ++i)
        Wheel(page, 120);
    EXPECT_DOUBLE_EQ(page->SwapChainParentGridTransform.ScaleX, 5.0);
    EXPECT_DOUBLE_EQ(page->BrushZoom(), 5.0);
    const float atTop = page->BrushInfo()->BrushWidth;
    // The brush is divided by the zoom so that it keeps its size on the screen: five times the
    // scale, a fifth of the width in picture pixels.
    EXPECT_NEAR(atTop, start / 5, 1e-3);
    Wheel(page, 120);
    // Compared exactly, because a notch at the stop must not touch the width. Dividing it once
    // more would let brush and scale drift apart.
    EXPECT_EQ(page->BrushInfo()->BrushWidth, atTop);
    // Going from 5 down to 0.5 takes 57 notches at 0.96 each; the rest test the lower stop. The
    // width must end at twice the start, with a small tolerance for the rounding of many steps.
    for (int i = 0; i < 120; ++i)
        Wheel(page, -120);
    EXPECT_DOUBLE_EQ(page->SwapChainParentGridTransform.ScaleY, 0.5);
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, start * 2, 1e-3);
    // The wheel zooms and never moves the picture.
    EXPECT_EQ(page->SwapChainParentGridTransform.TranslateX, 0);
    EXPECT_EQ(page->SwapChainParentGridTransform.TranslateY, 0);
}

TEST_F(TintoraPageTest, APinchStopsGrowingAboveEightAndDividesTheBrush)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    // With the circle still shown, touches on the canvas concern picking a colour, so the pinch is
    // tried after the pick. The layout then has to settle, since the pick brings up the settings
    // panel.
    ASSERT_FALSE(page->IsFocusShown());
    Settled(page);
    // Set directly, just below the stop at 8, so that a single pinch step crosses it.
    page->SwapChainParentGridTransform.ScaleX = page->SwapChainParentGridTransform.ScaleY = 7.9;
    const float width = page->BrushInfo()->BrushWidth;
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QWidget* area = page->ImageContentGrid;
    // Each such statement sends one touch event holding both fingers, delivered when the temporary
    // sequence is destroyed at the semicolon. Splitting the chain would turn it into two events
    // with one finger each.
    QTest::touchEvent(area, device.get()).press(0, {100, 100}).press(1, {200, 100});
    QTest::touchEvent(area, device.get()).move(0, {80, 100}).move(1, {200, 100});
    // The fingers go from 100 to 120 apart, a ratio of 1.2, and 7.9 * 1.2 = 9.48. The stop looks
    // at the scale before the step, so one step may overshoot 8; the next growth, from 120 to 160,
    // is refused.
    EXPECT_NEAR(page->SwapChainParentGridTransform.ScaleX, 9.48, 1e-9);
    EXPECT_NEAR(page->BrushZoom(), 9.48, 1e-9);
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, width / 1.2, 1e-4);
    QTest::touchEvent(area, device.get()).move(0, {40, 100}).move(1, {200, 100});
    EXPECT_NEAR(page->SwapChainParentGridTransform.ScaleX, 9.48, 1e-9);
    // Shrinking still works above the stop.
    QTest::touchEvent(area, device.get()).move(0, {120, 100}).move(1, {200, 100});
    EXPECT_LT(page->SwapChainParentGridTransform.ScaleX, 9.48);
    QTest::touchEvent(area, device.get()).release(0, {120, 100}).release(1, {200, 100});

    // The page's own lower stop is a quarter, not the shared half.
    page->SwapChainParentGridTransform.ScaleX = page->SwapChainParentGridTransform.ScaleY = 0.3;
    QTest::touchEvent(area, device.get()).press(0, {100, 100}).press(1, {200, 100});
    QTest::touchEvent(area, device.get()).move(0, {120, 100}).move(1, {200, 100});
    // The distance falls from 100 to 80, so 0.3 * 0.8 = 0.24. That is already under a quarter, and
    // the further step to 50 apart is ignored.
    EXPECT_NEAR(page->SwapChainParentGridTransform.ScaleX, 0.24, 1e-9);
    QTest::touchEvent(area, device.get()).move(0, {150, 100}).move(1, {200, 100});
    EXPECT_NEAR(page->SwapChainParentGridTransform.ScaleX, 0.24, 1e-9);
    QTest::touchEvent(area, device.get()).release(0, {150, 100}).release(1, {200, 100});

    // Fingers that start together give no ratio: the scale and the brush stay.
    const float before = page->BrushInfo()->BrushWidth;
    // Both fingers land on one point, so the starting distance is 0 and the move to 50 apart would
    // divide by it. Such a step has to be skipped, or the scale and the brush width would become
    // infinite or zero.
    QTest::touchEvent(area, device.get()).press(0, {150, 100}).press(1, {150, 100});
    QTest::touchEvent(area, device.get()).move(0, {100, 100}).move(1, {150, 100});
    EXPECT_NEAR(page->SwapChainParentGridTransform.ScaleX, 0.24, 1e-9);
    EXPECT_EQ(page->BrushInfo()->BrushWidth, before);
    QTest::touchEvent(area, device.get()).release(0, {100, 100}).release(1, {150, 100});
}

TEST_F(TintoraPageTest, TheBrushPanelSetsWidthHardnessAndOpacityInPicturePixels)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    const double s = page->FitScale();
    // With a scale of 1 the division by s would make no difference, and the checks below could not
    // tell screen units from picture pixels.
    ASSERT_GT(s, 1);
    // Set-up: 40 screen units, hardness 75.
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, 40 / s, 1e-4);
    // Hardness is stored as a length: half the width times the soft share, 1 - 0.75. With s = 5
    // the width is 40 / 5 = 8 pixels and this value 8 * 0.5 * 0.25 = 1.
    EXPECT_NEAR(page->BrushInfo()->BrushHardness, 40 / s * 0.5 * 0.25, 1e-4);
    EXPECT_EQ(page->BrushInfo()->BrushOpacity, 1);
    Wheel(page, 1200);
    // Read back from the page, so the expected sizes follow whatever zoom the wheel step gave.
    const double zoom = page->BrushZoom();
    ASSERT_GT(zoom, 1);
    page->BrushControl->SetSlidersValue(40, 20, 30);
    const double size = page->BrushControl->Size();
    // Width carries the factor 2 / 1.5 and the hardness length below does not. For a size of 30, s
    // = 5 and zoom 2, the width is 4 pixels and the hardness 30 / 5 * 0.5 / 2 * 0.8 = 1.2, where
    // 0.8 comes from the slider's 20.
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, size * 2 / 1.5 / s / zoom, 1e-3);
    EXPECT_NEAR(page->BrushInfo()->BrushHardness, size / s * 0.5 / zoom * 0.8, 1e-3);
    // Opacity is mapped onto the range from 0.1 to 1, so a brush set to 0 still leaves a faint
    // stroke.
    EXPECT_NEAR(page->BrushInfo()->BrushOpacity, page->BrushControl->Opacity() * 0.9 + 0.1, 1e-4);
}

TEST_F(TintoraPageTest, AHeldPressShowsThePlainPictureUntilReleased)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    ASSERT_TRUE(IsGrey(Shown(page, field)));
    // A short tap changes nothing.
    Press(page->ImageContentGrid, OnCanvas(page, field));
    EXPECT_TRUE(page->IsLongPressRunning());
    Release(page->ImageContentGrid, OnCanvas(page, field));
    EXPECT_FALSE(page->IsLongPressRunning());
    EXPECT_TRUE(IsGrey(Shown(page, field)));

    Press(page->ImageContentGrid, OnCanvas(page, field));
    // Well short of the hold time: the press is still being timed and the effect must stay on
    // until it runs out.
    QTest::qWait(200);
    EXPECT_TRUE(page->IsLongPressRunning());
    EXPECT_TRUE(IsGrey(Shown(page, field)));
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsLongPressRunning(); }, 2000));
    EXPECT_EQ(Shown(page, field), Green);
    Release(page->ImageContentGrid, OnCanvas(page, field));
    // The release after a completed hold brings the effect back; it does not pick a colour, as the
    // circle is hidden.
    EXPECT_TRUE(IsGrey(Shown(page, field)));
}

TEST_F(TintoraPageTest, TheBrushStageKeepsItsStrokesOnDoneAndDropsThemOnBack)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    // Draws a horizontal line in steps of 3 pixels inside the red square. Mapping each point again
    // keeps the stroke in place even if the layout shifts between calls.
    const auto stroke = [&](double y) {
        Press(page->ImageContentGrid, OnCanvas(page, {45, y}));
        for (double x = 45; x <= 75; x += 3)
            Move(page->ImageContentGrid, OnCanvas(page, {x, y}));
        Release(page->ImageContentGrid, OnCanvas(page, {75, y}));
    };
    page->DrawBtn->click();
    ASSERT_TRUE(page->IsBrushStage());
    EXPECT_TRUE(page->OriginalBtn->isChecked());
    EXPECT_TRUE(page->BrushInfo()->IsDraw);
    stroke(30);
    EXPECT_TRUE(IsGrey(Shown(page, {60, 30})));
    // The second row, 20 pixels lower, is still red, so it is free for the stroke that Back has to
    // drop later.
    EXPECT_EQ(Shown(page, {60, 50}), Red);

    // Done commits the strokes and only leaves the stage.
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsBrushStage(); }));
    EXPECT_EQ(Frame().Content(), page);
    EXPECT_TRUE(IsGrey(Shown(page, {60, 30})));

    // Back drops the strokes of this stage only.
    page->DrawBtn->click();
    stroke(50);
    EXPECT_TRUE(IsGrey(Shown(page, {60, 50})));
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsBrushStage(); }));
    EXPECT_EQ(Frame().Content(), page);
    // Back asks nothing here, even though a stroke is lost, since the user stays on the page.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Shown(page, {60, 50}), Red);
    EXPECT_TRUE(IsGrey(Shown(page, {60, 30})));
}

// Closed, the settings panel shows only its tab: the picture takes the room
// down to the colour slots, in the brush stage as well.
TEST_F(TintoraPageTest, AClosedSettingsPanelLeavesThePictureTheRoomDownToTheSlots)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    const auto roomBelowThePicture = [&] {
        Settled(page);
        // QRect::bottom() is the last row inside the rectangle, so one more is subtracted to get
        // the number of free pixels between the picture area and the slots.
        return page->menugrid->geometry().top() - page->ImageContentGrid->geometry().bottom() - 1;
    };
    // The closed panel may take its tab's height and a layout gap above and below it, nothing
    // more.
    const int tabAndSpacing = page->gridSettings->toggleButton->height() + 2 * page->layout()->spacing();
    Tap(page, centre);
    ASSERT_TRUE(PumpShellUntil([&] { return page->gridSettings->IsOpen(); }));
    EXPECT_GE(roomBelowThePicture(), page->gridSettings->ScrollViewer->height()) << "open, the rows stand below it";

    page->DrawBtn->click();
    ASSERT_TRUE(page->IsBrushStage());
    EXPECT_FALSE(page->gridSettings->IsOpen());
    EXPECT_LE(roomBelowThePicture(), tabAndSpacing);
    // Closing moves the panel down by its rows and one pixel more.
    EXPECT_GE(page->gridSettings->height(), page->gridSettings->toggleButton->height() - 1) << "the tab stays in view";
    const QRect shown = page->SwapChainParentGrid->geometry();
    const QRect area = page->ImageContentGrid->rect();
    // Fitting keeps the proportions, so one side has to match the area within a pixel and the
    // other may be shorter.
    EXPECT_TRUE(std::abs(shown.width() - area.width()) <= 1 || std::abs(shown.height() - area.height()) <= 1)
        << "the picture is fitted to the room it has";
}

TEST_F(TintoraPageTest, TheCompareButtonHidesTheStrokesWhileHeldOrUntilTheFingerSlidesOff)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    page->DrawBtn->click();
    using Layers = std::vector<std::shared_ptr<LumetraC::Layer>>;
    const Layers stage{page->EffectLayer(), page->BrushLayer()};
    // The comparison goes by layer pointer and by order: the strokes lie after the effect, and the
    // same two layers have to come back once the button is let go.
    ASSERT_EQ(page->Engine()->Layers(), stage);
    Press(page->BeforeAfterBtnBrush, {5, 5});
    EXPECT_EQ(page->Engine()->Layers(), Layers{page->EffectLayer()});
    Release(page->BeforeAfterBtnBrush, {5, 5});
    EXPECT_EQ(page->Engine()->Layers(), stage);

    Press(page->BeforeAfterBtnBrush, {5, 5});
    // No release is sent here: the leave event alone has to restore the strokes, otherwise they
    // would stay hidden after the finger slid off.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page->BeforeAfterBtnBrush, &leave);
    EXPECT_EQ(page->Engine()->Layers(), stage);
}

TEST_F(TintoraPageTest, DoneGivesTheEditorThePictureAtItsSize)
{
    TintoraPage* page = Open(RedOnGreen(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, {150, 100});
    const auto applied = [] {
        const QStringList events = CrashlyticsManager::Instance().eventsList();
        return std::count_if(events.begin(), events.end(), [](const QString& e) {
            return e.contains(QStringLiteral("\"effect_apply\"")) && e.contains(QStringLiteral("effect_color_splash"));
        });
    };
    // The event is counted only with a session running, so one is started when an earlier test has
    // not done so.
    if (!AnalyticsManager::Instance().SessionStart) {
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
    }
    // The event list outlives single tests, so the check is for one more entry than before, not
    // for a total.
    const auto before = applied();
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr && Quorbel::Testing::EditorHolds(2); }, 10000));
    EXPECT_TRUE(PumpShellUntil([&] { return applied() == before + 1; }));
    // The newest file is last in the editor's list, after the picture it was opened with.
    const QImage result = ReadPicture(EditorPage()->LastImageFile().back());
    ASSERT_EQ(result.size(), QSize(300, 200));
    EXPECT_EQ(result.pixelColor(150, 100), Red);
    EXPECT_TRUE(IsGrey(result.pixelColor(10, 10)));
}

TEST_F(TintoraPageTest, CloseWritesNothingAndKeepsTheEditorsRedo)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    // Nothing picked: the page leaves without asking.
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));

    // With a step to redo, a picked colour discarded.
    Editor* editor = EditorPage();
    auto* second = OpenOn<TintoraPage>(*editor, QStringLiteral("TintoraPage"), editor->ShownFile());
    ASSERT_TRUE(second && PumpShellUntil([&] { return second->IsSetUp(); }, 10000));
    Tap(second, centre);
    second->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr && Quorbel::Testing::EditorHolds(2); }, 10000));
    // Fetched again because the editor was left and returned to; the earlier pointer need not be
    // the page now shown.
    editor = EditorPage();
    Quorbel::Testing::Settle(editor->UndoEditorButton_OnClick());
    ASSERT_TRUE(editor->RedoEditorButton->isEnabled());
    // Remembered while the undo is in effect, so the end of the test can show that closing left
    // both this picture and the step to redo in place.
    const IO::WFile shown = editor->ShownFile();
    // On a copy, as the effect page opens it: handing the copy back would be a new step.
    auto* third = OpenOn<TintoraPage>(*editor, QStringLiteral("TintoraPage"),
                                      WritePicture(ReadPicture(shown), QStringLiteral("Temp/splash-copy.png")));
    ASSERT_TRUE(third && PumpShellUntil([&] { return third->IsSetUp(); }, 10000));
    Tap(third, centre);
    third->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    // The counter runs over the whole test: the first close and Done added nothing, so this one
    // question belongs to the discarded pick.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(EditorPage()->RedoEditorButton->isEnabled());
    EXPECT_EQ(EditorPage()->ShownFile(), shown);
}

TEST_F(TintoraPageTest, ASourceThatCannotBeOpenedIsReportedAndNeverCreated)
{
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(RedOnGreen(), QStringLiteral("Photos/splash.png")));
    ASSERT_NE(editor, nullptr);
    const IO::WFile missing(QStringLiteral("Temp/no-such-picture.png"));
    const IO::WFile broken = Quorbel::Testing::WriteNotAPicture(QStringLiteral("broken.png"));
    int reported = 0;
    // A file that does not exist and one that is no picture must end alike: one more error, the
    // editor back on screen and no new step. The error list grows across both rounds, hence the
    // running count.
    for (const IO::WFile& source : {missing, broken}) {
        editor->OpenComponent(QStringLiteral("TintoraPage"),
                              {{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(source)}});
        ++reported;
        ASSERT_TRUE(PumpShellUntil([&] { return int(errors.size()) == reported && EditorPage() != nullptr; }, 5000))
            << source.FilePath().toStdString();
        EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));
        editor = EditorPage();
    }
    // Opening for reading must not leave an empty file behind at the missing path.
    EXPECT_FALSE(QFileInfo::exists(missing.FileFullPath()));
}

// The tap that chooses a mode only arms its button; further taps on it open
// and close the brush panel, and the eraser clears the strokes alone.
TEST_F(TintoraPageTest, ASecondTapOnTheChosenModeTogglesTheBrushPanelAndResetClearsTheStrokes)
{
    TintoraPage* page = Open();
    ASSERT_TRUE(page && page->IsSetUp());
    Tap(page, centre);
    page->DrawBtn->click();
    ASSERT_TRUE(page->IsBrushStage());
    Controls::BrushSizeSettingsControl* panel = page->BrushControl;
    const auto open = [&] { return PumpShellUntil([&] { return panel->isSettingsPanelVisible(); }); };
    // The flag for visibility may change before the slide ends, so closed is judged by the panel's
    // position having reached its hidden offset.
    const auto closed = [&] {
        return PumpShellUntil([&] { return panel->TranslateY() >= Controls::SlidingOptionsPanel::HiddenY; });
    };

    const auto sliding = [&] {
        for (const Platform::Storyboard* board : panel->findChildren<Platform::Storyboard*>())
            if (board->GetCurrentState() == Platform::ClockState::Active)
                return true;
        return false;
    };
    ASSERT_TRUE(closed());
    page->MaskBtn->click();
    EXPECT_FALSE(page->BrushInfo()->IsDraw);
    // Checked straight after the click with no events pumped, so a slide that had just begun would
    // still be active and be caught.
    EXPECT_FALSE(sliding()) << "choosing a mode leaves the panel alone";
    page->MaskBtn->click();
    EXPECT_TRUE(open());
    page->MaskBtn->click();
    EXPECT_TRUE(closed());
    page->OriginalBtn->click();
    EXPECT_TRUE(page->BrushInfo()->IsDraw);
    page->OriginalBtn->click();
    EXPECT_TRUE(open());

    // Leaving draw mode puts the panel away; back in it, the mode still
    // chosen and armed, one tap opens it again. The panel counts as closed
    // once draw mode ends, so that tap is never spent closing a panel out of sight.
    page->DrawBtn->click();
    EXPECT_TRUE(closed());
    page->DrawBtn->click();
    ASSERT_TRUE(page->IsBrushStage());
    page->OriginalBtn->click();
    EXPECT_TRUE(open());

    Press(page->ImageContentGrid, OnCanvas(page, {45, 30}));
    for (double x = 45; x <= 75; x += 3)
        Move(page->ImageContentGrid, OnCanvas(page, {x, 30}));
    Release(page->ImageContentGrid, OnCanvas(page, {75, 30}));
    ASSERT_TRUE(IsGrey(Shown(page, {60, 30})));
    // Taken before the reset as a reference. Comparing the pixels afterwards shows that the
    // strokes' layer was cleared and the effect under it was not redrawn differently.
    const QImage effect = page->EffectLayer()->GetTexture()->Pixels();
    page->RefreshBtn->click();
    EXPECT_EQ(Shown(page, {60, 30}), Red);
    EXPECT_EQ(page->EffectLayer()->GetTexture()->Pixels(), effect);
}

} // namespace
} // namespace Quorbel::Editor::Testing
