#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/ColorToHSB.h"

#include <QWidget>

namespace Quorbel::ColorPicker {

// The older picker: a vertical hue strip (guyner) beside a saturation and
// darkness rectangle (erang). Setting a colour places both cursors and the
// pure colour behind the rectangle; the composed colour (and ColorChanged)
// follow the user's next move.
class ColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    Color ColorValue() const { return currentcolor; }
    void SetColorValue(Color value);
    // The pure hue colour shown behind the rectangle.
    Color PureColor() const { return color; }
    ColorToHSB::Fractions Position() const { return position; }
    QPointF RectangleCursor() const { return tt; }
    double StripCursor() const { return ty; }

    // A move on the strip to height p / on the rectangle to point p.
    void TranslateCursor(double p);
    void TranslateEllips(QPointF p);

    double ReSetBlack(double b) const;
    double ReSetWhite(double b) const;

    QSize sizeHint() const override { return {260, 200}; }

signals:
    void ColorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF Erang() const;
    QRectF Guyner() const;
    void Pointer(QPointF p);
    void SetColor();

    ColorToHSB::Fractions position;
    Color color = Color::FromArgb(255, 255, 0, 0);
    Color currentcolor;
    QPointF tt;
    double ty = 0;
    bool m_onStrip = false;
};

} // namespace Quorbel::ColorPicker
