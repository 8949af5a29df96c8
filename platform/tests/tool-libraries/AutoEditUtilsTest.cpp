// The automatic adjustment brightens an under-exposed picture, leaves a
// well-exposed one nearly as it is, and reports values that the colour brush
// reproduces; the automatic splash keeps the dominant colour.
#include "platform/drawing/ColorSplash.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/ToneAdjustment.h"
#include "platform/tests/tool-libraries/ToolTestSupport.h"
#include "platform/tool-libraries/Tintora/AutoEditUtils.h"

#include <gtest/gtest.h>

namespace {

using ToolTesting::DataPicture;
using ToolTesting::MeanLuma;
using ToolTesting::PngStream;

// Scaling to a fixed 300 × 200 without regard to the aspect ratio gives each test the same small
// size, whatever the file holds. If the file cannot be read, the expectation records the failure
// and the function still returns, then with a null picture.
QImage Coffee()
{
    const QImage coffee = DataPicture("coffee.png");
    EXPECT_FALSE(coffee.isNull());
    return coffee.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

// The picture as a camera under-exposing it by two stops would take it.
QImage UnderExposed(const QImage& picture)
{
    QImage dark = picture.copy();
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x) {
            const QRgb p = dark.pixel(x, y);
            // The division works on the stored 8-bit values and drops the remainder: 255 becomes
            // 63 and 203 becomes 50. No channel of the result is above 63, which the brightness
            // limits of the tests rely on.
            dark.setPixel(x, y, qRgb(qRed(p) / 4, qGreen(p) / 4, qBlue(p) / 4));
        }
    return dark;
}

// The stream is handed over first and decoded second. The buffer is destroyed when this returns,
// so the tests can ask the returned object only for what no longer needs the stream.
Tintora::AutoEditUtils Analysed(const QImage& picture)
{
    Tintora::AutoEditUtils utils;
    auto stream = PngStream(picture);
    utils.GetStream(stream.get());
    utils.StreamToBitmap();
    return utils;
}

// Averages the absolute difference per channel, in 8-bit levels and without alpha: a pixel that
// differs by 3 in red alone adds 1. Both pictures need the same size, since the loops follow the
// first one.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(AutoEditUtils, BrightensAnUnderExposedPicture)
{
    const QImage dark = UnderExposed(Coffee());
    const auto utils = Analysed(dark);
    QImage adjusted(dark.size(), QImage::Format_ARGB32);
    // Starting from black makes a call that writes nothing fail the luma checks below.
    adjusted.fill(Qt::black);
    utils.SaveAdjustedImage(adjusted);
    EXPECT_EQ(adjusted.size(), dark.size());
    EXPECT_GT(utils.GetBrightness(), 0.3);
    EXPECT_GT(MeanLuma(adjusted), 2.0 * MeanLuma(dark));
    // The dark picture has no value above 63, so a mean over 80 cannot come from copying it.
    EXPECT_GT(MeanLuma(adjusted), 80.0);
}

TEST(AutoEditUtils, LeavesAWellExposedPictureNearlyUnchanged)
{
    const QImage coffee = Coffee();
    const auto utils = Analysed(coffee);
    QImage adjusted(coffee.size(), QImage::Format_ARGB32);
    utils.SaveAdjustedImage(adjusted);
    EXPECT_LT(std::abs(utils.GetBrightness()), 0.08);
    EXPECT_LT(std::abs(utils.GetContrast()), 0.08);
    EXPECT_LT(MeanDifference(adjusted, coffee), 4.0) << "at most a few levels on average";
}

TEST(AutoEditUtils, ReportsTheValuesTheColourBrushReproduces)
{
    const QImage dark = UnderExposed(Coffee());
    const auto utils = Analysed(dark);
    QImage adjusted(dark.size(), QImage::Format_ARGB32);
    utils.SaveAdjustedImage(adjusted);
    LumetraC::ToneSettings settings;
    // Brightness and contrast are the two settings passed on, the rest keep their defaults.
    // Narrowing to float may shift a result slightly, which the half level allowed below absorbs.
    settings.BrightnessValue = static_cast<float>(utils.GetBrightness());
    settings.ContrastValue = static_cast<float>(utils.GetContrast());
    const QImage byBrush = LumetraC::ToneAdjustment::Apply(dark, settings).convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(MeanDifference(adjusted, byBrush), 0.5);
}

TEST(AutoEditUtils, TheSplashKeepsOnlyTheDominantColour)
{
    const QImage coffee = Coffee();
    const auto utils = Analysed(coffee);
    // QColor gives grey the hue -1, and the distances below need a hue from 0 to 1, so the test
    // stops here without one.
    ASSERT_GE(utils.DominantHue(), 0.0);
    QImage splash(coffee.size(), QImage::Format_ARGB32);
    utils.SaveAutoEditedSplash(splash);
    int colourful = 0, kept = 0;
    for (int y = 0; y < coffee.height(); ++y)
        for (int x = 0; x < coffee.width(); ++x) {
            const QRgb p = splash.pixel(x, y);
            // A spread of 8 levels or less counts as grey: (120, 118, 125) spans 7 and is not
            // coloured.
            const bool coloured = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 8;
            colourful += coloured ? 1 : 0;
            const QColor original(coffee.pixel(x, y));
            const double hue = original.hsvHueF();
            double delta = std::abs(hue - utils.DominantHue());
            // Hue is a circle, so the shorter way round counts: 0.98 and 0.02 lie 0.96 apart
            // directly, but 0.04 across the end.
            delta = std::min(delta, 1 - delta);
            if (coloured && hue >= 0)
                kept += delta < 1.0 / 18 + 0.03 ? 1 : 0;
        }
    // Without this check a splash that turned wholly grey would pass the next one with 0 equal to
    // 0.
    EXPECT_GT(colourful, 0);
    EXPECT_EQ(kept, colourful) << "every pixel left in colour has the dominant hue";
}

TEST(AutoEditUtils, RefusesWhatIsNotAPicture)
{
    Tintora::AutoEditUtils utils;
    QBuffer text;
    // QBuffer ignores setData while it is open, so the text goes in before open.
    text.setData("not a picture");
    text.open(QIODevice::ReadOnly);
    utils.GetStream(&text);
    // Handing over the stream raises nothing; the error comes with decoding. The object then has
    // no picture, and saving throws as well.
    EXPECT_THROW(utils.StreamToBitmap(), LumetraC::DrawingError);
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    EXPECT_THROW(utils.SaveAdjustedImage(bitmap), LumetraC::DrawingError);
}

} // namespace
