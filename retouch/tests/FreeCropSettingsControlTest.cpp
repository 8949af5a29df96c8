/*
 * Drives the free-crop settings popup through its own buttons and sliders inside a launched shell.
 * Shown puts one popup on the root, records each published change and counts closes, so a test
 * clicks, pumps the shell and then reads the record. Other tests read the labels and the pixels of
 * the preview strip, and the last one calls the static preview rules without any popup.
 */
#include "retouch/free-crop-settings/FreeCropSettingsControl.h"

#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Quorbel::Editor {
namespace {

using Testing::LaunchedApp;

// The popup on the root grid, with what it publishes and whether it closed.
struct Shown {
    // A QPointer turns null if the popup is deleted elsewhere, which the destructor relies on.
    QPointer<FreeCropSettingsControl> popup;
    std::vector<Controls::OnBrushSettingsChanged> published;
    int closes = 0;

    Shown(double size, double opacity, double hardness, bool subscribe = true)
        : popup(new FreeCropSettingsControl(size, opacity, hardness))
    {
        // Set before the popup is shown, so that a close need not wait for an animation.
        popup->closeWithoutAnimation = true;
        if (subscribe)
            QObject::connect(popup, &FreeCropSettingsControl::OnChanged, popup,
                             [this](QObject*, const Controls::OnBrushSettingsChanged& e) { published.push_back(e); });
        QObject::connect(popup, &PopupControl::OnClose, popup, [this](OnCloseEventArgs&) { ++closes; });
        popup->ShowOnRoot();
        Testing::PumpShell();
    }
    ~Shown()
    {
        // The popup may already be gone after a close; deleting a null pointer does nothing.
        if (popup)
            popup->RemoveFromRoot();
        delete popup;
    }
};

// The separate runs of painted pixels down the middle column of the strip.
int StrokesAcross(const QImage& strip)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < strip.height(); ++y) {
        const bool painted = qAlpha(strip.pixel(strip.width() / 2, y)) > 16;
        // Adds one only where paint begins: a column read as clear, painted, painted, clear,
        // painted gives 2. Alpha of 16 or less counts as clear, so a faint edge starts no run.
        runs += painted && !inside;
        inside = painted;
    }
    return runs;
}

TEST(FreeCropSettingsControlTest, OkPublishesThePresetAndTheSlidersAndCloses)
{
    const LaunchedApp app;
    struct Case {
        const char* name;
        int preset; // 0: none clicked
        double opacity, hardness; // moved to, or the constructor's
        bool move;
        double size;
    };
    for (const Case& c : {Case{"third preset", 3, 40, 70, false, 3.0}, Case{"constructor's", 0, 40, 70, false, 2.0},
                          Case{"sliders moved", 5, 55.5, 20, true, 5.0}}) {
        SCOPED_TRACE(c.name);
        Shown shown(2, 40, 70);
        if (c.preset)
            shown.popup->sizeButtons[c.preset - 1]->click();
        if (c.move) {
            shown.popup->opacitySlider->SetValue(c.opacity);
            shown.popup->HardnessSlider->SetValue(c.hardness);
        }
        shown.popup->OkButtin->click();
        Testing::PumpShell();
        ASSERT_EQ(shown.published.size(), 1U);
        const auto& e = shown.published.front();
        EXPECT_EQ(e.BrushSize, c.size);
        EXPECT_EQ(e.Opacity, c.opacity);
        EXPECT_EQ(e.Hardness, c.hardness);
        // The popup has no gradient, so these fields of the shared event must stay 0.
        EXPECT_EQ(e.GardientAngle, 0);
        EXPECT_EQ(e.GradientStop, 0);
        EXPECT_EQ(e.GradientRadius, 0);
        EXPECT_EQ(shown.closes, 1);
    }
}

TEST(FreeCropSettingsControlTest, CloseAndUnheardOkPublishNothingButClose)
{
    const LaunchedApp app;
    {
        Shown shown(3, 50, 50);
        shown.popup->sizeButtons[0]->click();
        shown.popup->CloseButt->click();
        Testing::PumpShell();
        EXPECT_TRUE(shown.published.empty());
        EXPECT_EQ(shown.closes, 1);
    }
    {
        // Nobody listens to OnChanged here; OK must close all the same.
        Shown shown(3, 50, 50, false);
        shown.popup->OkButtin->click();
        Testing::PumpShell();
        EXPECT_EQ(shown.closes, 1);
    }
}

TEST(FreeCropSettingsControlTest, LabelsAndPresetFromTheConstructorThenFromTheSliders)
{
    const LaunchedApp app;
    Shown shown(3.7, 12.25, 37.5);
    // The constructor's value is shown with its fraction, while a value from the slider is cut to
    // a whole number: 61.8 reads 61, not 62. Only the label loses the fraction.
    EXPECT_EQ(shown.popup->hardnessText->text(), QStringLiteral("Hardness: 37.5"));
    EXPECT_EQ(shown.popup->opacityText->text(), QStringLiteral("Opacity:: 12.25"));
    // 3.7 is cut to 3, the third button; rounding would have checked the fourth.
    EXPECT_TRUE(shown.popup->sizeButtons[2]->isChecked()) << "the preset of the truncated size";
    shown.popup->HardnessSlider->SetValue(61.8);
    EXPECT_EQ(shown.popup->hardnessText->text(), QStringLiteral("Hardness: 61"));
    EXPECT_EQ(shown.popup->Hardness(), 61.8);

    // Neither size has a preset, so no button may be checked, not even the nearest.
    for (double size : {0.0, 6.0}) {
        Shown none(size, 50, 50);
        for (QRadioButton* button : none.popup->sizeButtons)
            EXPECT_FALSE(button->isChecked()) << size;
    }
}

TEST(FreeCropSettingsControlTest, ThePreviewShowsThreeStrokesAtTheConstructorsValues)
{
    const LaunchedApp app;
    // 100 is where both sliders start: setting it reports no change.
    Shown atStart(3, 100, 100);
    // Checks that values equal to the sliders' starting ones still reach the popup, although no
    // change signal carries them.
    EXPECT_EQ(atStart.popup->Opacity(), 100);
    EXPECT_EQ(atStart.popup->Hardness(), 100);
    const QImage strip = atStart.popup->PreviewLayer()->GetTexture()->Pixels();
    ASSERT_EQ(strip.size(), QSize(FreeCropSettingsControl::PreviewWidth, FreeCropSettingsControl::PreviewHeight));
    EXPECT_EQ(StrokesAcross(strip), 3) << "the free-crop brush is three parallel strokes";

    // The same values reached by moving the sliders paint the same strip.
    Shown moved(3, 50, 50);
    moved.popup->opacitySlider->SetValue(100);
    moved.popup->HardnessSlider->SetValue(100);
    // QImage compares size and pixels, so the strip must not depend on how the values were
    // reached.
    EXPECT_EQ(moved.popup->PreviewLayer()->GetTexture()->Pixels(), strip);
}

TEST(FreeCropSettingsControlRules, PreviewOpacityAndSoftness)
{
    struct Case {
        double percent;
        float opacity, softness;
    };
    // Opacity is the percentage plus 0.1, held at 1: 50 gives 0.6, and 90 already reaches the top.
    // Softness is (100 - percent) / 15, so 50 gives about 3.33 and 100 a hard edge.
    for (const Case& c : {Case{0, 0.1F, 100 / 15.F}, Case{50, 0.6F, 50 / 15.F}, Case{90, 1, 10 / 15.F},
                          Case{100, 1, 0}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_FLOAT_EQ(FreeCropSettingsControl::PreviewOpacity(c.percent), c.opacity);
        EXPECT_FLOAT_EQ(FreeCropSettingsControl::PreviewSoftness(c.percent), c.softness);
    }
}

} // namespace
} // namespace Quorbel::Editor
