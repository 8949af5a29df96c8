/*
 * Checks where the watermark goes, which logo is chosen and what burning it does to the pixels.
 * The geometry tests compare rectangles and margins with worked numbers and need no files. The
 * WatermarkTest cases first point QUORBEL_ASSETS at the source tree, then choose a logo or burn
 * the packaged one into a computed gradient. The burning tests look at pixels in the boxes
 * WatermarkGeometry gives, so a change there also moves the places they inspect.
 */
#include "export/ExportWatermark.h"
#include "export/WatermarkGeometry.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quorbel {
namespace {

// The packaged logo comes from the source tree's assets.
class WatermarkTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS)); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

// Red stays below 190, green below 180 and blue is 140, so the picture never reaches the 230 that
// AnyWhiteIn looks for: white found later comes from the burn.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(40 + x * 150 / w, 60 + y * 120 / h, 140));
    return image;
}

// Walks the size of the first image, so both must be equally large; the caller asserts that
// beforehand.
int MaxDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

bool AnyWhiteIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230)
                return true;
        }
    return false;
}

TEST(WatermarkGeometryTest, LogoAndNameSitInTheBottomRightCorner)
{
    // In the first row the logo is 0.2 of 1000, so 200 wide and 50 high. The name's box is half as
    // high, 25, and the font 0.75 of that, 18.75. Margins are 2 percent of each side: 1000 - 200 -
    // 20 = 780, and the name ends at 800 - 16 = 784. The last row shows that a tall logo may start
    // above the picture, at -26.
    struct Case {
        QSizeF picture, logo;
        double scale;
        QRectF logoRect, nameRect;
        double fontSize;
    } const cases[] = {
        {{1000, 800}, {200, 50}, 0.2, {780, 709, 200, 50}, {780, 759, 200, 25}, 18.75},
        {{400, 400}, {400, 120}, 0.2, {312, 356, 80, 24}, {312, 380, 80, 12}, 9},
        {{100, 50}, {10, 10}, 0.5, {48, -26, 50, 50}, {48, 24, 50, 25}, 18.75},
    };
    for (const Case& c : cases) {
        const auto burn = WatermarkGeometry::Burnt(c.picture, c.logo, c.scale);
        EXPECT_EQ(burn.Logo, c.logoRect);
        EXPECT_EQ(burn.Name, c.nameRect);
        EXPECT_DOUBLE_EQ(burn.FontSize, c.fontSize);
    }
}

TEST(WatermarkGeometryTest, ThePreviewOverlayIsPlacedThenFollowsTheGrid)
{
    // The 300 by 200 picture is centred in the 400 by 300 grid, leaving 50 on each side. Placed
    // adds 7.5 and 5 and drops the fraction, giving 57 and 55; Resized keeps 57.5 and adds only 4
    // at the bottom.
    const auto placed = WatermarkGeometry::Placed({400, 300}, {300, 200}, 0.2);
    EXPECT_EQ(placed.Width, 60);
    EXPECT_EQ(placed.RightMargin, 57);
    EXPECT_EQ(placed.BottomMargin, 55);
    const auto resized = WatermarkGeometry::Resized({400, 300}, {300, 200}, 0.2);
    EXPECT_EQ(resized.Width, 60);
    EXPECT_DOUBLE_EQ(resized.RightMargin, 57.5);
    EXPECT_DOUBLE_EQ(resized.BottomMargin, 54);
    // A picture that fills its grid: only the inset remains.
    const auto full = WatermarkGeometry::Placed({333, 111}, {333, 111}, 0.25);
    EXPECT_EQ(full.Width, 83);
    EXPECT_EQ(full.RightMargin, 8);
    EXPECT_EQ(full.BottomMargin, 2);
}

TEST_F(WatermarkTest, OnlyAnHttpsLogoFromTheSettingsIsUsed)
{
    auto settings = [](const char* url) {
        Watermark watermark;
        // Differs from the fallback 0.2, so the table shows that a rejected address still keeps
        // the scale from the settings, while a missing network discards both.
        watermark.scale = 0.3;
        if (url)
            watermark.watermark_url = QUrl(QString::fromLatin1(url));
        return watermark;
    };
    const QUrl packaged(ExportWatermark::BuiltInLogo);
    struct Case {
        const char* name;
        std::optional<Watermark> fromSettings;
        bool internet;
        QUrl logo;
        double scale;
    } const cases[] = {
        {"https", settings("https://cdn.example.com/wm.png"), true, QUrl("https://cdn.example.com/wm.png"), 0.3},
        {"http", settings("http://cdn.example.com/wm.png"), true, packaged, 0.3},
        {"file", settings("file:///etc/passwd"), true, packaged, 0.3},
        {"package path", settings("ms-appx:///Assets/other.png"), true, packaged, 0.3},
        {"https without host", settings("https:///wm.png"), true, packaged, 0.3},
        {"no address", settings(nullptr), true, packaged, 0.3},
        {"no settings", std::nullopt, true, packaged, 0.2},
        {"no network", settings("https://cdn.example.com/wm.png"), false, packaged, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Watermark chosen = ExportWatermark::Choose(c.fromSettings, c.internet);
        ASSERT_TRUE(chosen.watermark_url.has_value());
        EXPECT_EQ(*chosen.watermark_url, c.logo);
        EXPECT_DOUBLE_EQ(chosen.scale, c.scale);
    }
    EXPECT_EQ(ExportWatermark::PackagedLogo().size(), QSize(400, 120));
}

TEST_F(WatermarkTest, TheBurntCopyMatchesTheGoldenImage)
{
    const QImage logo = ExportWatermark::PackagedLogo();
    ASSERT_FALSE(logo.isNull());
    const QImage picture = Gradient(200, 150);
    const QImage burnt = ExportWatermark::Burn(picture, logo, QString(), 0.2);
    const QString golden = QDir(QStringLiteral(QUORBEL_EXPORT_TEST_DATA)).filePath(QStringLiteral("watermark-golden.png"));
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(expected.size(), burnt.size());
    // Allows a difference of 2 per channel, so slight rounding in drawing does not fail the test.
    EXPECT_LE(MaxDifference(burnt, expected), 2);
    // Outside the logo's box the picture is untouched.
    const QRect logoBox = WatermarkGeometry::Burnt(picture.size(), logo.size(), 0.2).Logo.toAlignedRect();
    // Three corners and a point two pixels left of the logo's box, in the bottom row.
    for (const QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 149), QPoint(logoBox.left() - 2, 149)}) {
        EXPECT_EQ(burnt.pixel(p), picture.pixel(p));
    }
    EXPECT_TRUE(AnyWhiteIn(burnt, logoBox));
}

TEST_F(WatermarkTest, TheNameIsDrawnBeneathTheLogoOnlyForASignedInUser)
{
    const QImage logo = ExportWatermark::PackagedLogo();
    const QImage picture = Gradient(600, 400);
    const QRect nameBox = WatermarkGeometry::Burnt(picture.size(), logo.size(), 0.2).Name.toAlignedRect();
    const QImage anonymous = ExportWatermark::Burn(picture, logo, QString(), 0.2);
    const QImage named = ExportWatermark::Burn(picture, logo, QStringLiteral("@tester"), 0.2);
    EXPECT_FALSE(AnyWhiteIn(anonymous, nameBox));
    EXPECT_TRUE(AnyWhiteIn(named, nameBox));
    // The logo is drawn in the same place either way.
    const QRect logoBox = WatermarkGeometry::Burnt(picture.size(), logo.size(), 0.2).Logo.toAlignedRect();
    // The two lowest rows are left out because they adjoin the name's box, where the text may
    // reach in.
    EXPECT_EQ(anonymous.copy(logoBox.adjusted(0, 0, 0, -2)), named.copy(logoBox.adjusted(0, 0, 0, -2)));
}

} // namespace
} // namespace Quorbel
