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
    QTextLayout layout(text, m_font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without a layout width a line holds everything up to a line break.
        line.setLineWidth(width > 0 ? width : 1e7);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // Without a layout width the lines are aligned within the widest one.
    const qreal box = width > 0 ? width : widest;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal shift = 0;
        if (width <= 0) {
            if (m_aligment == TextAligment::TEXT_ALIGNMENT_TRAILING)
                shift = box - line.naturalTextWidth();
            else if (m_aligment == TextAligment::TEXT_ALIGNMENT_CENTER)
                shift = (box - line.naturalTextWidth()) / 2;
        }
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
                m_path.addPath(font.pathForGlyph(glyphs[g]).translated(positions[g] + QPointF(shift, 0)));
        }
    }
    m_textLength = static_cast<float>(widest);
    m_textHeight = static_cast<float>(y);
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
