/*
 * Draws a hue ring around a saturation and darkness square and turns mouse input into those three
 * values. A press decides between ring and square in m_drag, and moves keep to that choice until
 * release, even outside the area. Both paths go through SetH, SetS and SetB, which store a changed
 * value, emit its own signal and then onChanged, and repaint. The square's hue comes from
 * SetForeColor, not from the ring angle.
 */
#include "controls/colors/HSBCirculPicker.h"

#include "controls/colors/HueMix.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::ColorPicker {
namespace {

double Clamp100(double v)
{
    return std::max(std::min(v, 100.0), 0.0);
}

} // namespace

HSBCirculPicker::HSBCirculPicker(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 200);
}

void HSBCirculPicker::SetH(double v)
{
    if (v == m_angle)
        return;
    // The double fmod brings negative input into range as well: -45 becomes 315, and 360 becomes
    // 0.
    m_angle = std::fmod(std::fmod(v, 360) + 360, 360);
    emit HChanged(m_angle);
    emit onChanged(HSBColor(m_angle, m_x, m_y));
    update();
}

void HSBCirculPicker::SetThumb(double& field, double v, void (HSBCirculPicker::*changed)(double))
{
    // Clamping comes before the comparison, so a drag that goes on past the edge of the square
    // emits nothing more for that value.
    v = Clamp100(v);
    if (v == field)
        return;
    field = v;
    emit(this->*changed)(field);
    emit onChanged(HSBColor(m_angle, m_x, m_y));
    update();
}

void HSBCirculPicker::SetS(double v)
{
    SetThumb(m_x, v, &HSBCirculPicker::SChanged);
}

void HSBCirculPicker::SetB(double v)
{
    SetThumb(m_y, v, &HSBCirculPicker::BChanged);
}

void HSBCirculPicker::SetForeColor(Color c)
{
    m_fore = c;
    update();
}

void HSBCirculPicker::SetBackColor(Color c)
{
    m_back = c;
    update();
}

QRectF HSBCirculPicker::SquareRect() const
{
    // Half the shorter side fits inside the ring: at 240 by 240 the corners lie about 85 from the
    // centre and the ring's inner edge about 90.
    const double side = std::min(width(), height()) * 0.5;
    return {width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side};
}

double HSBCirculPicker::PointerAngle(QPointF p) const
{
    // Clockwise from the top, in degrees.
    return std::atan2(p.y() - height() / 2.0, p.x() - width() / 2.0) * 180 / std::numbers::pi + 90;
}

void HSBCirculPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double outer = std::min(width(), height()) / 2.0 - 4;
    const double thickness = outer * 0.22;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF ring(centre.x() - outer + thickness / 2, centre.y() - outer + thickness / 2,
                      2 * outer - thickness, 2 * outer - thickness);
    // The colour at a screen angle phi (clockwise from the top) is the one
    // the ring brings to the top marker when turned by phi less.
    for (int phi = 0; phi < 360; phi += 2) {
        // Adding 720 keeps the sum positive for fmod: angle 0 at phi 90 gives 270.
        const double pos = HueMix::PositionOfAngle(std::fmod(m_angle - phi + 720, 360));
        const QColor c(HueMix::GetColor(pos, HueMix::Red), HueMix::GetColor(pos, HueMix::Green),
                       HueMix::GetColor(pos, HueMix::Blue));
        painter.setPen(QPen(c, thickness, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Each arc
        // spans 3 degrees for a step of 2, and the overlap hides the seams.
        painter.drawArc(ring, int((90 - phi - 1) * 16), 3 * 16);
    }
    // The top marker.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(centre.x() - 4, centre.y() - outer, 8, thickness));

    const QRectF square = SquareRect();
    QLinearGradient across(square.topLeft(), square.topRight());
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, m_fore.ToQColor());
    painter.fillRect(square, across);
    QLinearGradient down(square.topLeft(), square.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, QColor(0, 0, 0, 255));
    painter.fillRect(square, down);
    const QPointF thumb(square.left() + m_x / 100 * square.width(), square.top() + m_y / 100 * square.height());
    painter.setBrush(m_back.ToQColor());
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(thumb, 7, 7);
}

void HSBCirculPicker::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // The margin of 6 lets the thumb be caught where it overhangs the edge; SetThumb clamps the
    // excess. A press anywhere else counts as the ring.
    if (SquareRect().adjusted(-6, -6, 6, 6).contains(p)) {
        m_drag = Drag::Square;
        Translation(p);
        return;
    }
    m_drag = Drag::Ring;
    // From a corner of the square the turn starts at the full colour, so
    // that turning the ring shows the hues.
    if ((m_x < 20 && m_y < 20) || (m_x < 20 && m_y > 80) || (m_x > 80 && m_y > 80)) {
        // Done before SetH, so that its onChanged carries the full colour: a thumb at (10, 90)
        // goes to (100, 0).
        m_x = 100;
        m_y = 0;
    }
    // The point of the ring that lies at the top when unturned (blue) turns
    // to lie under the pointer.
    SetH(PointerAngle(p));
    update();
}

void HSBCirculPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::Square)
        Translation(event->position());
    else if (m_drag == Drag::Ring)
        SetH(PointerAngle(event->position()));
}

void HSBCirculPicker::mouseReleaseEvent(QMouseEvent*)
{
    m_drag = Drag::None;
}

void HSBCirculPicker::Translation(QPointF p)
{
    const QRectF square = SquareRect();
    // SetS and SetB each emit onChanged, so a diagonal move reports twice, first with the old
    // darkness.
    SetS((p.x() - square.left()) / square.width() * 100);
    SetB((p.y() - square.top()) / square.height() * 100);
}

} // namespace Quorbel::ColorPicker
