// The look of the language: every text of the table drawn by the fonts the
// program sets up, the size of the scripts that sit on the x-height band, and
// the direction and font the program takes from the chosen language.
#include "shell/application/App.h"
#include "shell/window/LanguageLook.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "shell/tests/window/LanguageScope.h"
#include "texts/AppResources.h"
#include "texts/TextTableData.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Quorbel {
namespace {

using namespace Qt::StringLiterals;

// Whether Qt draws some character of text as the missing-glyph box: glyph 0
// of whichever font, of the font's families or of the fallback chain, it
// ends at.
bool DrawsABox(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(1e6);
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return true;
        }
    }
    return false;
}

// The characters of text that come out as boxes, one grapheme at a time.
QString BoxedCharacters(const QString& text, const QFont& font)
{
    QString boxed;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (graphemes.toNextBoundary() != -1) {
        const QString grapheme = text.mid(start, graphemes.position() - start);
        start = graphemes.position();
        if (!DrawsABox(grapheme, font)) {
            continue;
        }
        for (const char32_t code : grapheme.toUcs4())
            boxed += QStringLiteral(" U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
    }
    return boxed.isEmpty() ? QStringLiteral(" (only in context)") : boxed;
}

TEST(LanguageLookTest, EveryTextOfEveryLanguageIsDrawnWithoutABox)
{
    const auto& cultures = AppResources::PrimaryLoacalizedStrings();
    ASSERT_EQ(cultures.size(), 19) << "English and the 18 translations";
    const QFont base = QApplication::font();
    QStringList failures;
    for (auto it = cultures.constBegin(); it != cultures.constEnd(); ++it) {
        const QFont font = LanguageLook::Font(it.key(), base);
        for (const std::u16string_view key : TextTableData::Keys()) {
            const QString name = RawText(key);
            // Line breaks are layout, not characters to draw.
            const QString text = it.value()->Find(name).value_or(QString()).replace(u'\n', QChar::LineSeparator);
            if (DrawsABox(text, font))
                failures << QStringLiteral("%1 %2:%3").arg(it.key().isEmpty() ? u"en"_s : it.key(), name,
                                                           BoxedCharacters(text, font));
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts show boxes (run scripts/deps.sh for the fonts):\n"
                                    << failures.mid(0, 20).join('\n').toStdString();
}

// The height of the ink that text leaves, drawn at the pixel size: measured
// on a picture, apart from how the program measures.
int InkHeight(const QString& text, QFont font, int pixels)
{
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    QImage picture(metrics.horizontalAdvance(text) + 2 * pixels, 4 * pixels, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pixels, 3 * pixels, text);
    painter.end();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(row[x]) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(LanguageLookTest, ScriptsWithoutCapitalsStandHalfwayBetweenLatinXHeightAndCapHeight)
{
    // Letters with no part above or below the body of their script.
    const std::map<QString, QString> bodies = {
        {u"th"_s, u"กคงจดตถทนบมยรวหอ"_s},
        {u"bn"_s, u"কচজতদনবমযরলস"_s},
        {u"hi"_s, u"कगचजतनपबमयरलवस"_s},
    };
    constexpr int Pixels = 100;
    const QFont base = QApplication::font();
    const QFont latin = LanguageLook::Font(QString(), base);
    const double halfway = (InkHeight(u"xzuvw"_s, latin, Pixels) + InkHeight(u"HIEFT"_s, latin, Pixels)) / 2.0;
    for (const QString& code : AppResources::PrimaryLoacalizedStrings().keys()) {
        SCOPED_TRACE(code.toStdString());
        const QFont font = LanguageLook::Font(code, base);
        const double growth = font.pointSizeF() / base.pointSizeF();
        const auto body = bodies.find(code);
        if (body == bodies.end()) {
            EXPECT_EQ(growth, 1.0) << "the other scripts keep the desktop's size";
            continue;
        }
        // The middle of the letters' heights, one letter at a time.
        std::vector<int> heights;
        for (const QChar letter : body->second)
            heights.push_back(InkHeight(QString(letter), font, static_cast<int>(std::lround(Pixels * growth))));
        std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
        const int height = heights[heights.size() / 2];
        EXPECT_GE(height, 0.96 * halfway) << "drawn small: " << height << " px against " << halfway;
        if (growth > 1.0) {
            EXPECT_LE(height, 1.06 * halfway) << "grown beyond the rule: " << growth;
        }
    }
}

TEST(LanguageLookTest, TheProgramTakesDirectionAndFontFromTheChosenLanguage)
{
    const Testing::LanguageScope scope;
    const QFont base = QApplication::font();
    const struct {
        QString stored;
        Qt::LayoutDirection direction;
        bool grows;
    } cases[] = {
        {u"ar-EG"_s, Qt::RightToLeft, false},
        {u"ar"_s, Qt::RightToLeft, false},
        {u"de"_s, Qt::LeftToRight, false},
        {u"th"_s, Qt::LeftToRight, true},
        {u"ko"_s, Qt::LeftToRight, false},
        // A language without a table shows English, from left to right.
        {u"he"_s, Qt::LeftToRight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        LocalCultureSetting::SetCultureString(c.stored);
        const LocalCultureSetting setting;
        App app(&setting);
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
        EXPECT_EQ(app.Window()->layoutDirection(), c.direction);
        EXPECT_EQ(QApplication::font().pointSizeF() > base.pointSizeF(), c.grows) << QApplication::font().pointSizeF();
        EXPECT_EQ(QApplication::font(), LanguageLook::Font(AppResources::ActiveCultureCode(), base));
        QApplication::setFont(base);
    }
}

} // namespace
} // namespace Quorbel
