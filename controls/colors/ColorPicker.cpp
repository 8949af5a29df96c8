/*
 * Maps pointer positions to a colour and back. The strip picks the pure hue in color, the
 * rectangle picks position, and SetColor mixes the two into currentcolor, repaints and signals.
 * SetColorValue goes the other way, from a colour to both cursors, and leaves currentcolor alone.
 */
#include "controls/colors/ColorPicker.h"

#include "controls/colors/HueMix.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace Quorbel::ColorPicker {

ColorPicker::ColorPicker(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(160, 120);
}

// At width 260 the rectangle is 220 wide, then comes a gap of 10, and the strip starts at 230.
// Sizes are at least 1 because the cursor methods divide by them.
QRectF ColorPicker::Erang() const
{
    return {0, 0, std::max(1.0, width() - 40.0), double(std::max(1, height()))};
}

QRectF ColorPicker::Guyner() const
{
    return {width() - 30.0, 0, 30, double(std::max(1, height()))};
}

// Undoes the darkening step of SetColor; full darkness would divide by zero, so it gives 0.
double ColorPicker::ReSetBlack(double b) const
{
    return position.Y == 1 ? 0 : b / (1 - double(position.Y));
}

// Undoes the whitening step of SetColor: at X = 0.5 a value of 155 gives 255 - 100 / 0.5 = 55.
double ColorPicker::ReSetWhite(double b) const
{
    return position.X == 0 ? 255 : 255 - (255 - b) / double(position.X);
}

void ColorPicker::SetColorValue(Color value)
{
    const ColorToHSB parts(value);
    position = parts.SB;
    tt = QPointF(position.X * Erang().width(), position.Y * Erang().height());
    // After the branches below one channel is 255 and at least one is 0: (255, 10, 3) becomes
    // (255, 10, 0).
    std::uint8_t r = parts.Pure.R, g = parts.Pure.G, b = parts.Pure.B;
    // The pure colour is cleaned in the branch that placed it.
    if (r == 255) {
        if (g != 0)
            b = 0;
    } else if (g == 255) {
        if (r != 0)
            b = 0;
    } else {
        b = 255;
        if (r != 0)
            g = 0;
    }
    ty = parts.Position / 6 * Guyner().height();
    color = Color::FromArgb(value.A, r, g, b);
    update();
}

void ColorPicker::TranslateCursor(double p)
{
    const double height = Guyner().height();
    ty = std::clamp(p, 0.0, height);
    // The strip spans hue positions 0 to 6, so 50 on a height of 200 gives 1.5.
    const double pos = ty / height * 6;
    color = Color::FromArgb(255, HueMix::GetColor(pos, HueMix::Red), HueMix::GetColor(pos, HueMix::Green),
                            HueMix::GetColor(pos, HueMix::Blue));
    SetColor();
}

void ColorPicker::TranslateEllips(QPointF p)
{
    const QRectF area = Erang();
    tt = QPointF(std::clamp(p.x(), 0.0, area.width()), std::clamp(p.y(), 0.0, area.height()));
    position.X = float(tt.x() / area.width());
    position.Y = float(tt.y() / area.height());
    SetColor();
}

void ColorPicker::SetColor()
{
    const auto mix = [this](std::uint8_t c) {
        // A channel of 0 with X and Y at 0.5 gives 0.5 * (255 - 127.5) = 63.75, stored as 63.
        return ToChannelByte((1 - double(position.Y)) * (255 - (255 - c) * double(position.X)));
    };
    currentcolor = Color::FromArgb(255, mix(color.R), mix(color.G), mix(color.B));
    update();
    emit ColorChanged();
}

void ColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = Erang();
    QLinearGradient across(area.topLeft(), area.topRight());
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, QColor(color.R, color.G, color.B));
    painter.fillRect(area, across);
    QLinearGradient down(area.topLeft(), area.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, Qt::black);
    // Black goes over the white-to-hue gradient to match the order of the mix in SetColor: whiten,
    // then darken.
    painter.fillRect(area, down);
    const QRectF strip = Guyner();
    QLinearGradient hues(strip.topLeft(), strip.bottomLeft());
    for (int k = 0; k <= 12; ++k) {
        const double pos = k / 2.0;
        hues.setColorAt(k / 12.0, QColor(HueMix::GetColor(pos, HueMix::Red), HueMix::GetColor(pos, HueMix::Green),
                                         HueMix::GetColor(pos, HueMix::Blue)));
    }
    painter.fillRect(strip, hues);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(area.topLeft() + tt, 6, 6);
    painter.drawRect(QRectF(strip.left() - 2, ty - 2, strip.width() + 4, 4));
}

void ColorPicker::Pointer(QPointF p)
{
    if (m_onStrip)
        TranslateCursor(p.y());
    else
        TranslateEllips(p);
}

void ColorPicker::mousePressEvent(QMouseEvent* event)
{
    // Decided once per press, so a drag that began on the strip keeps moving the hue wherever the
    // pointer goes. A press in the gap counts for the rectangle and is clamped to its right edge.
    m_onStrip = event->position().x() >= Guyner().left();
    Pointer(event->position());
}

void ColorPicker::mouseMoveEvent(QMouseEvent* event)
{
    Pointer(event->position());
}

} // namespace Quorbel::ColorPicker
