/*
 * Drives the colour sliders along the three ways a value can reach them: the setters, a move of
 * the inner slider as a user makes it, and a colour pushed through the shared ColorSliderEvents.
 * What differs between the ways is who hears of the change, so the tests count the onChanged
 * reports as well as reading the values. They also read the gradients, since a track has to be
 * repainted when another channel changes.
 */
#include "controls/colors/ColorSliderEvents.h"
#include "controls/colors/ColorTrack.h"
#include "controls/colors/HSBSlider.h"
#include "controls/colors/RGBSlider.h"

#include <QGuiApplication>
#include <QImage>
#include <QSlider>

#include <vector>

#include <gtest/gtest.h>

namespace Quorbel::ColorPicker {
namespace {

// The groove's gradient is drawn from left to right whatever the language,
// so the handle of the highest value stands at its right end, over the last
// colour, in a right-to-left layout too.
TEST(ColorTrackTest, TheHandleStandsOverItsColourInARightToLeftLayout)
{
    // The direction belongs to the whole application, so it is put back right after the grab and
    // before the first assertion: an ASSERT that fails returns at once and would leave later tests
    // mirrored.
    const Qt::LayoutDirection previous = QGuiApplication::layoutDirection();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    ColorTrack track(QStringLiteral("Hue"), QStringLiteral("Hue"), 100);
    track.SetGradient({{0.0, Qt::red}, {1.0, Qt::blue}});
    track.SetValue(100);
    track.resize(400, 30);
    QSlider* const inner = track.Slider()->InnerSlider();
    track.show();
    const QImage shown = inner->grab().toImage();
    QGuiApplication::setLayoutDirection(previous);
    // The handle is the one white thing on the groove.
    int handle = -1;
    const int y = shown.height() / 2;
    // The scan goes from the left and stops at the first white pixel, so it finds the handle's
    // left edge; even that has to lie past the middle.
    for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixelColor(x, y) == QColor(Qt::white)) {
            handle = x;
            break;
        }
    }
    ASSERT_GE(handle, 0);
    EXPECT_GT(handle, shown.width() / 2) << "the highest value is drawn at the groove's left, over red";
}

TEST(HSBSliderTest, SettersWrapClampAndReport)
{
    HSBSlider slider;
    int hChanged = 0;
    QObject::connect(&slider, &HSBSlider::HChanged, [&] { ++hChanged; });
    std::vector<HSBColor> changed;
    QObject::connect(&slider, &HSBSlider::onChanged, [&](const HSBColor& c) { changed.push_back(c); });
    // Hues wrap by whole turns: -30 + 360 = 330, and 725 - 2 * 360 = 5. Saturation and brightness,
    // tested below, are clamped instead.
    struct Case {
        double v, stored;
    } const hues[] = {{360, 0}, {-30, 330}, {725, 5}};
    for (const Case& c : hues) {
        slider.SetH(c.v);
        EXPECT_EQ(slider.H(), c.stored);
        EXPECT_EQ(slider.hs->Value(), c.stored);
    }
    // 360 at hue 0 still reports: the comparison is made before wrapping.
    EXPECT_EQ(hChanged, 3);
    slider.SetS(150);
    EXPECT_EQ(slider.S(), 100);
    slider.SetS(-5);
    EXPECT_EQ(slider.S(), 0);
    // B ends at 50, the lightness at which HSBtoRGB gives a pure hue, while its track runs to 100
    // and so shows twice the stored value.
    slider.SetB(150);
    EXPECT_EQ(slider.B(), 50);
    EXPECT_EQ(slider.bs->Value(), 100);
    // The setters of HSBSlider raise no onChanged, whereas those of RGBSlider do.
    EXPECT_TRUE(changed.empty());
}

TEST(HSBSliderTest, BrightnessMoveChangesTheColourAndRepaints)
{
    HSBSlider slider;
    slider.SetH(0);
    slider.SetS(100);
    slider.SetBrigthness(100);
    const QColor hueEndBefore = slider.HGrad().front().second;
    std::vector<HSBColor> changed;
    QObject::connect(&slider, &HSBSlider::onChanged, [&](const HSBColor& c) { changed.push_back(c); });
    slider.bs->SetValue(50);
    slider.bs->Slider()->SetValue(49); // a user move
    // The number of reports is left open; the last one must carry the final value. Track value 49
    // is stored as 49 / 2 = 24.5, and red at that lightness is 0.49 * 255 = 124.95, cut to 124.
    ASSERT_GE(changed.size(), 1);
    const HSBColor last = changed.back();
    EXPECT_EQ(last.B, 24.5);
    EXPECT_EQ(HSBColor::HSBtoRGB(last.H, last.S, last.B), Color::FromArgb(255, 124, 0, 0));
    // The hue track follows the new brightness.
    EXPECT_NE(slider.HGrad().front().second, hueEndBefore);
    EXPECT_EQ(slider.HGrad().front().second, QColor(124, 0, 0));
}

TEST(HSBSliderTest, PushedColourIsShownThenSilencedUntilTheUserActs)
{
    HSBSlider slider;
    std::vector<HSBColor> changed;
    QObject::connect(&slider, &HSBSlider::onChanged, [&](const HSBColor& c) { changed.push_back(c); });
    // The pushed hue and saturation lose their fractions, and the brightness of 200 is held at 50.
    // This first push is still reported; it leaves EventFromCircle set, and the next one moves the
    // slider without a report.
    ColorSliderEvents::Instance().HSBSliderChange(nullptr, HSBColor(200.7, 40.2, 200));
    EXPECT_EQ(slider.H(), 200);
    EXPECT_EQ(slider.S(), 40);
    EXPECT_EQ(slider.B(), 50);
    EXPECT_EQ(slider.bs->Value(), 100);
    EXPECT_EQ(changed.size(), 3);
    EXPECT_TRUE(slider.EventFromCircle);
    ColorSliderEvents::Instance().HSBSliderChange(nullptr, HSBColor(10, 10, 10));
    EXPECT_EQ(slider.H(), 10);
    EXPECT_EQ(changed.size(), 3);
    slider.HplusClick();
    EXPECT_FALSE(slider.EventFromCircle);
    EXPECT_EQ(slider.H(), 11);
    EXPECT_EQ(changed.size(), 4);
    // The events object is shared by the whole process. After Clear() a push no longer reaches
    // this slider, so the hue stays 11.
    ColorSliderEvents::Instance().Clear();
    ColorSliderEvents::Instance().HSBSliderChange(nullptr, HSBColor(90, 90, 90));
    EXPECT_EQ(slider.H(), 11);
}

TEST(RGBSliderTest, ChannelsClampAndPaintTheOtherTracksWithBytes)
{
    RGBSlider slider;
    std::vector<RGBColor> changed;
    QObject::connect(&slider, &RGBSlider::onChanged, [&](const RGBColor& c) { changed.push_back(c); });
    slider.SetRed(300);
    EXPECT_EQ(slider.R(), 255);
    slider.SetGreen(12.7);
    EXPECT_EQ(slider.G(), 12.7);
    ASSERT_EQ(changed.size(), 2);
    // The red track shows green as the byte 12; its own channel steps by 16.
    ASSERT_EQ(slider.RedGrad().size(), 16);
    // The 16 stops are 1 / 16 apart, so the last stands at 15 / 16 = 0.9375 with red at 15 * 16 =
    // 240. It doesn't reach 255.
    EXPECT_EQ(slider.RedGrad().at(15).second, QColor(240, 12, 0));
    EXPECT_EQ(slider.RedGrad().at(15).first, 0.9375);
    EXPECT_EQ(slider.BlueGrad().at(1).second, QColor(255, 12, 16));

    ColorSliderEvents::Instance().RGBSliderChange(nullptr, RGBColor(1, 2, 3));
    EXPECT_EQ(slider.R(), 1);
    EXPECT_EQ(slider.B(), 3);
    EXPECT_TRUE(slider.EventFromCircle);
    // Counted after the push, so that just the user's move is measured: it must report once
    // although EventFromCircle was set.
    const std::size_t before = changed.size();
    slider.reds->Slider()->SetValue(100);
    EXPECT_EQ(changed.size(), before + 1);
    EXPECT_EQ(changed.back().R, 100);
    ColorSliderEvents::Instance().Clear();
}

} // namespace
} // namespace Quorbel::ColorPicker
