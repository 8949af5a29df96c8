// Style sheets that name their font size in pixels grow with the language's
// font: the sizes in the sheet text, and the fonts of the widgets wearing it.
#include "shell/window/LanguageLook.h"
#include "shell/window/StyleSheetFontScaler.h"
#include "shell/tests/window/LanguageScope.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace Quorbel {
namespace {

// Each sheet goes through Scaled at 1.25 and is compared as a whole text, so a change to anything
// but a pixel font size fails its case.
TEST(StyleSheetFontScalerTest, PixelFontSizesGrowAndNothingElseChanges)
{
    // Sizes round to the nearest whole pixel: 14 * 1.25 = 17.5 gives 18, 22 * 1.25 = 27.5 gives
    // 28, and 9 * 1.25 = 11.25 gives 11. Paddings, heights and borders in pixels stay as they are,
    // and so does a font size in points.
    const struct {
        const char* sheet;
        const char* scaled;
    } cases[] = {
        {"font-size: 16px;", "font-size: 20px;"},
        {"QRadioButton { font-size:14px; padding: 10px 14px; min-height: 40px; }",
         "QRadioButton { font-size:18px; padding: 10px 14px; min-height: 40px; }"},
        {"QLabel { font: bold 22px; } QPushButton { font-size: 9px; border: 1px solid red; }",
         "QLabel { font: bold 28px; } QPushButton { font-size: 11px; border: 1px solid red; }"},
        {"font-size: 12pt; padding: 16px;", "font-size: 12pt; padding: 16px;"},
        {"color: white; border-radius: 6px;", "color: white; border-radius: 6px;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleSheetFontScaler::Scaled(QString::fromUtf8(c.sheet), 1.25), QString::fromUtf8(c.scaled))
            << c.sheet;
}

TEST(StyleSheetFontScalerTest, WidgetsTakeTheGrownSizeWhenTheirSheetIsSetOrChanged)
{
    const Testing::LanguageScope scope;
    StyleSheetFontScaler::SetScale(1.5);
    QWidget parent;
    auto* const child = new QLabel(QStringLiteral("ข้อความ"), &parent);
    parent.setStyleSheet(QStringLiteral("QLabel { font-size: 16px; }"));
    // Its own sheet wins over the parent's QLabel rule, so it comes to 20 * 1.5 = 30 while child
    // gets 16 * 1.5 = 24 from the parent.
    auto* const own = new QLabel(QStringLiteral("ข้อความ"), &parent);
    own->setStyleSheet(QStringLiteral("font-size: 20px;"));
    parent.show();
    QApplication::processEvents();
    EXPECT_EQ(child->font().pixelSize(), 24);
    EXPECT_EQ(own->font().pixelSize(), 30);
    // Changed while shown.
    own->setStyleSheet(QStringLiteral("font-size: 10px; color: red;"));
    QApplication::processEvents();
    EXPECT_EQ(own->font().pixelSize(), 15);
    // The widget holds the scaled text, not the text it was given, and that text was scaled once:
    // 10 * 1.5 = 15.
    EXPECT_EQ(own->styleSheet(), QStringLiteral("font-size: 15px; color: red;"));

    // At the scale of 1 the sheets stay as written.
    StyleSheetFontScaler::SetScale(1);
    QLabel plain;
    plain.setStyleSheet(QStringLiteral("font-size: 16px;"));
    plain.show();
    QApplication::processEvents();
    EXPECT_EQ(plain.font().pixelSize(), 16);
}

TEST(StyleSheetFontScalerTest, StartingInThaiGrowsStyleSheetFontsLikeTheApplicationFont)
{
    const Testing::LanguageScope scope;
    const QFont base = QApplication::font();
    const double scale = LanguageLook::FontScale(QStringLiteral("th"), base);
    // At a scale of 1 the last check would hold with no scaling at all; above 1.05 the label must
    // reach at least 21 pixels.
    ASSERT_GT(scale, 1.05) << "Thai grows on this machine's fonts";
    EXPECT_EQ(LanguageLook::FontScale(QStringLiteral("de"), base), 1.0);
    // SetScale is not called here: Apply alone has to make a sheet that is set after it grow.
    LanguageLook::Apply(QStringLiteral("th"));
    QLabel label(QStringLiteral("ภาษา"));
    label.setStyleSheet(QStringLiteral("font-size: 20px;"));
    label.show();
    QApplication::processEvents();
    EXPECT_EQ(label.font().pixelSize(), static_cast<int>(std::lround(20 * scale)));
}

} // namespace
} // namespace Quorbel
