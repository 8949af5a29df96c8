#include "shell/window/LanguageLook.h"

#include "shell/window/StyleSheetFontScaler.h"

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quorbel {

namespace {

struct Script {
    QString code;
    // The fonts made for the script, in the order they are tried.
    QStringList families;
    // Letters without parts above or below the script's body, for scripts
    // whose body the rule measures; empty for the others.
    QString bodyLetters;
};

const std::vector<Script>& Scripts()
{
    static const std::vector<Script> scripts = {
        {QStringLiteral("ar"), {QStringLiteral("Noto Sans Arabic")}, {}},
        {QStringLiteral("bn"), {QStringLiteral("Noto Sans Bengali")}, QStringLiteral(u"কচজতদনবমযরলস")},
        {QStringLiteral("hi"), {QStringLiteral("Noto Sans Devanagari")}, QStringLiteral(u"कगचजतनपबमयरलवस")},
        {QStringLiteral("hy"), {QStringLiteral("Noto Sans Armenian")}, {}},
        {QStringLiteral("th"), {QStringLiteral("Noto Sans Thai")}, QStringLiteral(u"กคงจดตถทนบมยรวหอ")},
        {QStringLiteral("zh"), {QStringLiteral("Noto Sans CJK SC")}, {}},
        {QStringLiteral("ja"), {QStringLiteral("Noto Sans CJK JP")}, {}},
        {QStringLiteral("ko"), {QStringLiteral("Noto Sans CJK KR")}, {}},
    };
    return scripts;
}

const Script* ScriptOf(const QString& code)
{
    const auto& scripts = Scripts();
    const auto it = std::find_if(scripts.begin(), scripts.end(), [&code](const Script& s) { return s.code == code; });
    return it == scripts.end() ? nullptr : &*it;
}

// Large enough that hinting and rounding do not bend the ratio.
constexpr int MeasurePixels = 200;

// The median ink height of the glyphs Qt draws the letters with in the font,
// whichever font of its families or of the fallback chain gives them.
double InkHeight(const QString& letters, QFont font)
{
    font.setPixelSize(MeasurePixels);
    QTextLayout layout(letters, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    std::vector<double> heights;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        for (const quint32 glyph : run.glyphIndexes()) {
            const double height = raw.pathForGlyph(glyph).boundingRect().height();
            if (height > 0)
                heights.push_back(height);
        }
    }
    if (heights.empty())
        return 0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

// How much the font must grow for the script's body to reach halfway between
// the Latin x-height and cap height; 1 when it is there already or the script
// has no body to measure.
double BodyScale(const Script& script, const QFont& font)
{
    if (script.bodyLetters.isEmpty())
        return 1;
    const double body = InkHeight(script.bodyLetters, font);
    const double target = (InkHeight(QStringLiteral("xzuvw"), font) + InkHeight(QStringLiteral("HIEFT"), font)) / 2;
    if (body <= 0 || target <= body)
        return 1;
    return target / body;
}

} // namespace

Qt::LayoutDirection LanguageLook::Direction(const QString& code)
{
    return code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
}

QFont LanguageLook::Font(const QString& code, const QFont& base)
{
    const Script* own = ScriptOf(code);
    // The family the desktop's font resolves to: in a list of families Qt
    // passes over a generic name such as "Sans Serif".
    QStringList families{QFontInfo(base).family()};
    const auto add = [&families](const QStringList& names) {
        for (const QString& name : names) {
            if (!families.contains(name, Qt::CaseInsensitive))
                families.append(name);
        }
    };
    if (own)
        add(own->families);
    for (const Script& script : Scripts())
        add(script.families);
    QFont font = base;
    font.setFamilies(families);
    if (!own)
        return font;
    const double scale = BodyScale(*own, font);
    if (scale > 1) {
        if (base.pointSizeF() > 0)
            font.setPointSizeF(base.pointSizeF() * scale);
        else
            font.setPixelSize(static_cast<int>(std::lround(base.pixelSize() * scale)));
    }
    return font;
}

double LanguageLook::FontScale(const QString& code, const QFont& base)
{
    const QFont font = Font(code, base);
    if (base.pointSizeF() > 0)
        return font.pointSizeF() / base.pointSizeF();
    return base.pixelSize() > 0 ? double(font.pixelSize()) / base.pixelSize() : 1.0;
}

void LanguageLook::Apply(const QString& code)
{
    const QFont base = QApplication::font();
    QGuiApplication::setLayoutDirection(Direction(code));
    StyleSheetFontScaler::SetScale(FontScale(code, base));
    QApplication::setFont(Font(code, base));
}

} // namespace Quorbel
