#pragma once

#include "platform/drawing/PictureBrush.h"
#include "platform/drawing/TextAligment.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace LumetraC {

// Lays out and paints a block of text into its layer's texture: wrapped at
// the layout width, aligned per line, filled with a colour, a two-colour
// linear gradient or a picture, optionally outlined. Sizes are layout
// pixels; the texture is the layout box (stretched when its size differs).
//
// Fonts: a font file (TrueType/OpenType) is loaded once and its first family
// used; without a file, or when it cannot be read, the family name is looked
// up among the installed fonts. Colours are 0x00RRGGBB.
class TextBrush : public PictureBrush {
public:
    TextBrush();

    void SetResources(unsigned int outlineColor, const QString& fontName, const QString& fileName, float fontSize,
                      const QString& text);
    void SetText(const QString& text);
    void SetFont(const QString& fontName, const QString& fileName);
    void SetFontSize(float size);
    void SetTextAligment(TextAligment aligment);
    void SetTextAligment(int aligment);
    void SetLayoutSize(float width, float height);
    void SetStrokeColor(unsigned int rgb);
    // The outline's width; 0 draws none.
    void SetStroke(float width);
    void SimpleFill(bool on, unsigned int rgb);
    void SetGradientParameters(unsigned int fillColor1, unsigned int fillColor2, float pos1, float pos2,
                               float startX, float startY, float stopX, float stopY);
    void ImageFill(std::shared_ptr<XUImage> image);

    // The width of the longest line and the height of all lines, layout pixels.
    float GetTextLength() const;
    float GetTextHeight() const;
    // The family the text is drawn in.
    QString FontFamily() const { return m_font.family(); }
    float FontSize() const { return m_fontSize; }
    // The bounds of the glyphs' outlines as laid out, layout pixels.
    QRectF InkBounds() const;

    void DisposeBrush();
    void DXDispose() override { DisposeBrush(); }

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    enum class Fill { Solid, Gradient, Image };

    void Relayout() const;

    QString m_text;
    QFont m_font;
    float m_fontSize = 40;
    TextAligment m_aligment = TextAligment::TEXT_ALIGNMENT_CENTER;
    QSizeF m_layoutSize;
    QColor m_strokeColor = Qt::black;
    float m_strokeWidth = 0;
    Fill m_fill = Fill::Solid;
    QColor m_fillColor = Qt::white;
    QColor m_gradientColors[2] = {Qt::white, Qt::black};
    float m_gradientStops[2] = {0, 1};
    QPointF m_gradientStart;
    QPointF m_gradientStop;
    std::shared_ptr<XUImage> m_fillImage;

    mutable bool m_layoutValid = false;
    mutable QPainterPath m_path;
    mutable float m_textLength = 0;
    mutable float m_textHeight = 0;
};

} // namespace LumetraC
