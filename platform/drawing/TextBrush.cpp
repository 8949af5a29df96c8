#include "platform/drawing/TextBrush.h"

#include "platform/drawing/Layer.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace LumetraC {

namespace {

// The family of a font file, loading each file into the application's fonts once.
QString FamilyOfFile(const QString& fileName)
{
    static QHash<QString, QString> loaded;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    auto it = loaded.constFind(path);
    if (it != loaded.constEnd())
        return *it;
    QString family;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    loaded.insert(path, family);
    return family;
}

} // namespace

TextBrush::TextBrush()
{
    m_font.setPixelSize(static_cast<int>(m_fontSize));
}

void TextBrush::SetResources(unsigned int outlineColor, const QString& fontName, const QString& fileName,
                             float fontSize, const QString& text)
{
    SetStrokeColor(outlineColor);
    SetFont(fontName, fileName);
    SetFontSize(fontSize);
    SetText(text);
}

void TextBrush::SetText(const QString& text)
{
    m_text = text;
    m_layoutValid = false;
    Invalidate();
}

void TextBrush::SetFont(const QString& fontName, const QString& fileName)
{
    QString family;
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        family = FamilyOfFile(fileName);
    if (family.isEmpty())
        family = fontName;
    m_font.setFamily(family);
    m_layoutValid = false;
    Invalidate();
}

void TextBrush::SetFontSize(float size)
{
    if (!std::isfinite(size) || size <= 0.f)
        return;
    m_fontSize = size;
    m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    m_layoutValid = false;
    Invalidate();
}

void TextBrush::SetTextAligment(TextAligment aligment)
{
    m_aligment = aligment;
    m_layoutValid = false;
    Invalidate();
}

void TextBrush::SetTextAligment(int aligment)
{
    SetTextAligment(static_cast<TextAligment>(std::clamp(aligment, 0, 3)));
}

void TextBrush::SetLayoutSize(float width, float height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    m_layoutSize = QSizeF(std::max(0.f, width), std::max(0.f, height));
    m_layoutValid = false;
    Invalidate();
}

void TextBrush::SetStrokeColor(unsigned int rgb)
{
    m_strokeColor = PixelMath::FromRgbValue(rgb);
    Invalidate();
}

void TextBrush::SetStroke(float width)
{
    m_strokeWidth = std::isfinite(width) ? std::max(0.f, width) : 0.f;
    Invalidate();
}

void TextBrush::SimpleFill(bool on, unsigned int rgb)
{
    if (on) {
        m_fill = Fill::Solid;
        m_fillColor = PixelMath::FromRgbValue(rgb);
    }
    Invalidate();
}

void TextBrush::SetGradientParameters(unsigned int fillColor1, unsigned int fillColor2, float pos1, float pos2,
                                      float startX, float startY, float stopX, float stopY)
{
    m_fill = Fill::Gradient;
    m_gradientColors[0] = PixelMath::FromRgbValue(fillColor1);
    m_gradientColors[1] = PixelMath::FromRgbValue(fillColor2);
    m_gradientStops[0] = std::isfinite(pos1) ? std::clamp(pos1, 0.f, 1.f) : 0.f;
    m_gradientStops[1] = std::isfinite(pos2) ? std::clamp(pos2, 0.f, 1.f) : 1.f;
    m_gradientStart = QPointF(startX, startY);
    m_gradientStop = QPointF(stopX, stopY);
    Invalidate();
}

void TextBrush::ImageFill(std::shared_ptr<XUImage> image)
{
    m_fill = Fill::Image;
    m_fillImage = std::move(image);
    Invalidate();
}

namespace {

// One laid-out line: its glyphs' outlines, its advance width and the bounds
// of its ink.
struct LaidLine {
    QPainterPath path;
    qreal naturalWidth = 0;
    QRectF ink;
};

// Lays the text out at the line width (none: each line holds everything up
// to a line break), returning the lines and their total height.
std::vector<LaidLine> LayLines(const QString& text, const QFont& font, const QTextOption& option, qreal lineWidth,
                               qreal& height)
{
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth > 0 ? lineWidth : 1e7);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    height = y;
    std::vector<LaidLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        LaidLine laid;
        laid.naturalWidth = line.naturalTextWidth();
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
                laid.path.addPath(raw.pathForGlyph(glyphs[g]).translated(positions[g]));
        }
        laid.ink = laid.path.boundingRect();
        lines.push_back(std::move(laid));
    }
    return lines;
}

// How far past the line width the widest line's ink reaches.
qreal InkOverflow(const std::vector<LaidLine>& lines, qreal width)
{
    qreal over = 0;
    for (const LaidLine& line : lines)
        if (!line.path.isEmpty())
            over = std::max(over, line.ink.width() - width);
    return over;
}

// Re-wrapping narrower gives up after this many tries; a glyph wider than
// the box on its own cannot be helped by wrapping.
constexpr int MaxRewraps = 8;

} // namespace

void TextBrush::Relayout() const
{
    if (m_layoutValid)
        return;
    m_path = QPainterPath();
    m_textLength = 0;
    m_textHeight = 0;
    QTextOption option;
    switch (m_aligment) {
    case TextAligment::TEXT_ALIGNMENT_TRAILING: option.setAlignment(Qt::AlignRight); break;
    case TextAligment::TEXT_ALIGNMENT_CENTER: option.setAlignment(Qt::AlignHCenter); break;
    case TextAligment::TEXT_ALIGNMENT_JUSTIFIED: option.setAlignment(Qt::AlignJustify); break;
    case TextAligment::TEXT_ALIGNMENT_LEADING: option.setAlignment(Qt::AlignLeft); break;
    }
    const qreal width = m_layoutSize.width();
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (width <= 0)
        option.setAlignment(Qt::AlignLeft); // aligned below, within the widest line
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Lines are broken by their advances, but a glyph's outline may reach past
    // its advance (a round letter's overshoot, a slanted stroke, hinted
    // advances at some sizes): the box clips what the ink reaches beyond it.
    // Where a line's ink is wider than the box, the text is wrapped narrower
    // until every line's ink fits.
    qreal height = 0;
    qreal lineWidth = width;
    std::vector<LaidLine> lines = LayLines(text, m_font, option, lineWidth, height);
    for (int tries = 0; width > 0 && tries < MaxRewraps; ++tries) {
        const qreal over = InkOverflow(lines, width);
        if (over <= 0 || lineWidth - over < 1)
            break;
        lineWidth -= std::ceil(over);
        lines = LayLines(text, m_font, option, lineWidth, height);
    }
    qreal widest = 0;
    qreal widestInk = 0;
    for (const LaidLine& line : lines) {
        widest = std::max(widest, line.naturalWidth);
        if (!line.path.isEmpty())
            widestInk = std::max(widestInk, line.ink.width());
    }
    // Without a layout width the lines are aligned within the widest one,
    // the box as wide as the widest advance or ink.
    const qreal box = width > 0 ? width : std::max(widest, widestInk);
    for (const LaidLine& line : lines) {
        // QTextLayout has aligned the line already when it had a width.
        qreal shift = 0;
        if (width <= 0 && m_aligment == TextAligment::TEXT_ALIGNMENT_TRAILING)
            shift = box - line.naturalWidth;
        else if (width <= 0 && m_aligment == TextAligment::TEXT_ALIGNMENT_CENTER)
            shift = (box - line.naturalWidth) / 2;
        if (!line.path.isEmpty()) {
            // The ink is moved inside the box, its left edge kept first.
            const qreal right = line.ink.right() + shift;
            if (right > box)
                shift -= right - box;
            const qreal left = line.ink.left() + shift;
            if (left < 0)
                shift -= left;
        }
        m_path.addPath(line.path.translated(shift, 0));
    }
    // Ink above the first line or below the last is kept inside the box too.
    if (!m_path.isEmpty() && m_path.boundingRect().top() < 0)
        m_path.translate(0, -m_path.boundingRect().top());
    const QRectF placed = m_path.boundingRect();
    m_textLength = static_cast<float>(width > 0 ? widest : box);
    m_textHeight = static_cast<float>(m_path.isEmpty() ? height : std::max(height, placed.bottom()));
    m_layoutValid = true;
}

float TextBrush::GetTextLength() const
{
    Relayout();
    return m_textLength;
}

float TextBrush::GetTextHeight() const
{
    Relayout();
    return m_textHeight;
}

QRectF TextBrush::InkBounds() const
{
    Relayout();
    return m_path.boundingRect();
}

void TextBrush::DisposeBrush()
{
    m_fillImage.reset();
    m_path = QPainterPath();
    m_layoutValid = false;
}

void TextBrush::Render(Layer& owner, XUImage& target)
{
    if (target.Pixels().isNull())
        return;
    Relayout();
    QImage& pixels = target.PixelsForWriting();
    if (!owner.IsSourceOverPrimitiveBlendNeeded())
        pixels.fill(Qt::transparent);
    const QSizeF box = m_layoutSize.isEmpty() ? QSizeF(pixels.size()) : m_layoutSize;
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(pixels.width() / box.width(), pixels.height() / box.height());
        if (m_strokeWidth > 0.f)
            painter.strokePath(m_path, QPen(m_strokeColor, m_strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        switch (m_fill) {
        case Fill::Solid: painter.fillPath(m_path, m_fillColor); break;
        case Fill::Gradient: {
            QLinearGradient gradient(m_gradientStart, m_gradientStop);
            gradient.setColorAt(m_gradientStops[0], m_gradientColors[0]);
            gradient.setColorAt(m_gradientStops[1], m_gradientColors[1]);
            painter.fillPath(m_path, gradient);
            break;
        }
        case Fill::Image:
            if (m_fillImage && !m_fillImage->Pixels().isNull()) {
                painter.setClipPath(m_path);
                painter.drawImage(QRectF(QPointF(0, 0), box), m_fillImage->Pixels());
            }
            break;
        }
    }
    target.MarkChanged(pixels.rect());
}

} // namespace LumetraC
