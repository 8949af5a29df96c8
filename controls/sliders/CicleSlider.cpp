/*
 * Draws a ruler of ticks under a fixed needle and turns drags and wheel steps into a value. Both
 * inputs meet in Translate, which shifts the ruler's m_offset through MoveRuler and then stores
 * the clamped value. Update puts the tick positions in m_tts, indexed by tick number plus m_size,
 * and paintEvent adds the offset to them.
 */
#include "controls/sliders/CicleSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

namespace Quorbel::Controls {

CicleSlider::CicleSlider(QWidget* parent) : QWidget(parent), m_tts(2 * MaxSize + 1, 0.0)
{
    setMinimumHeight(90);
    Update();
}

double CicleSlider::currect(double d) const
{
    // With a size of 180, 190 becomes -170 and -200 becomes 160, while 180 and -180 stay. The size
    // is at least 1, so each pass makes progress.
    const double n = m_size;
    while (d > n)
        d -= 2 * n;
    while (d < -n)
        d += 2 * n;
    return d;
}

void CicleSlider::Value(double v)
{
    const double old = value;
    value = currect(v);
    // Compared after wrapping, so setting 361 while the value is 1 raises nothing.
    if (value == old)
        return;
    emit ValueChanging(value, old);
    emit PropertyChanged(QStringLiteral("Value"));
    update();
}

void CicleSlider::SetDelta(double d)
{
    // The floor of 1 keeps the divisions by delta valid.
    delta = d > 1 ? d : 1;
    Update();
}

void CicleSlider::SetFontSize(double size)
{
    fontsize = size > 1 ? size : 1;
    update();
}

void CicleSlider::SetColor(const QColor& color)
{
    brush = color;
    update();
}

void CicleSlider::SetBackground(const QColor& color)
{
    m_background = color;
    update();
}

void CicleSlider::SetSize(int size)
{
    // The upper limit keeps 2 * m_size + 1 ticks within m_tts. The value is wrapped again before
    // Update reads it: 100 becomes -80 at size 90.
    m_size = std::clamp(size, 1, MaxSize);
    Value(value);
    Update();
}

void CicleSlider::Update()
{
    const int count = 2 * m_size + 1;
    for (int i = 0; i < count && i < int(m_tts.size()); ++i)
        m_tts[i] = delta * currect(value + i - m_size);
    update();
}

std::vector<CicleSlider::Tick> CicleSlider::Ticks() const
{
    std::vector<Tick> ticks;
    for (int i = 0; i <= 2 * m_size; ++i) {
        const int k = i - m_size;
        ticks.push_back({k, k % 5 == 0 ? 3.0 : 1.0, k % 10 == 0});
    }
    return ticks;
}

void CicleSlider::MoveRuler(double pixels)
{
    const double newValue = value + pixels / delta;
    if (!m_offset) {
        // The first step only gives the ruler its place.
        m_offset = 0;
        return;
    }
    if (newValue >= -m_size && newValue <= m_size)
        *m_offset += pixels;
    else
        m_offset = (newValue > m_size ? m_size : -m_size) * delta;
    update();
}

void CicleSlider::Translate(double x)
{
    const bool placed = m_offset.has_value();
    // Worked out before anything changes; MoveRuler also needs the old value, so Value() comes
    // last. At delta 7.5, 15 pixels add 2 units.
    const double newValue = value + x / delta;
    MoveRuler(x);
    if (placed)
        Value(std::clamp(newValue, double(-m_size), double(m_size)));
}

void CicleSlider::UpDate(double x)
{
    MoveRuler(x * delta);
}

void CicleSlider::SetValue(double val)
{
    Value(value + val);
    UpDate(val);
}

void CicleSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), m_background);
    const double centre = width() / 2.0;
    const double offset = m_offset.value_or(0);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(fontsize * 0.5)));
    painter.setFont(font);
    const double labelHeight = fontsize * 0.7;
    for (const Tick& tick : Ticks()) {
        const double x = centre + m_tts[tick.number + m_size] + offset;
        // The margin of 40 exceeds half a label's width, 30, so a partly visible number is still
        // drawn.
        if (x < -40 || x > width() + 40)
            continue;
        const double top = labelHeight + 6 + (tick.width > 1 ? 0 : 8);
        painter.fillRect(QRectF(x - tick.width / 2, top, tick.width, height() - top - 4), brush);
        if (tick.labelled) {
            // The ruler moves with the value, so the number under the needle
            // is the value: the numbers grow to the left. A number reads
            // left to right in every language, its sign in front.
            painter.setPen(brush);
            painter.drawText(QRectF(x - 30, 0, 60, labelHeight), Qt::AlignCenter | Qt::TextForceLeftToRight,
                             QString::number(-tick.number));
        }
    }
    // The needle above the ruler.
    QPainterPath needle;
    needle.moveTo(0, 0);
    needle.lineTo(7.442, 6.078);
    needle.lineTo(7.442, 86.263);
    needle.lineTo(9.568, 86.263);
    needle.lineTo(9.568, 6.078);
    needle.lineTo(17.01, 0);
    needle.closeSubpath();
    // Half the needle's width of 17.01 centres it; only its height is scaled.
    painter.translate(centre - 8.505, 0);
    painter.scale(1, height() / 86.263);
    painter.fillPath(needle, QColor(241, 102, 35));
}

void CicleSlider::mousePressEvent(QMouseEvent* event)
{
    startedvalue = value;
    m_dragX = event->position().x();
}

void CicleSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragX)
        return;
    const double x = event->position().x();
    Translate(x - *m_dragX);
    m_dragX = x;
}

void CicleSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragX)
        return;
    m_dragX.reset();
    // Raised once per drag, even when the value ended where it began.
    emit ValueChanged(value, startedvalue);
}

void CicleSlider::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch of 120 gives 2 units; a delta below 60 gives none.
    const int units = event->angleDelta().y() / 60;
    if (units != 0) {
        // The wheel turns the dial as a drag would, stopping at the ends.
        if (!m_offset)
            m_offset = 0;
        Translate(units * delta);
    }
    event->accept();
}

} // namespace Quorbel::Controls
