/*
 * Draws a check box as a sliding switch and leaves state, signals and keyboard handling to
 * QCheckBox. Painting derives from TrackRect, which centres the fixed-size track in whatever size
 * the control has.
 */
#include "settingsarea/ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace Quorbel {

namespace {

// On the dark panels: the off track's border and knob and the on track keep
// at least 3 : 1 against the page behind them.
const QColor OffTrack(0x3a, 0x3a, 0x42);
const QColor OffBorder(0x8a, 0x8a, 0x96);
const QColor OffKnob(0xc4, 0xc4, 0xcc);
const QColor OnTrack(0x2f, 0x7d, 0xe1);
const QColor OnKnob(0xff, 0xff, 0xff);
const QColor FocusRing(0x8a, 0xb4, 0xf8);

constexpr int Margin = 2;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Comes to 48 by 28. The margin is room for the focus ring, whose outer edge lies 1.75 beyond the
// track's outline rectangle.
QSize ToggleSwitch::sizeHint() const { return TrackSize + QSize(2 * Margin, 2 * Margin); }

QRect ToggleSwitch::TrackRect() const
{
    QRect track(QPoint(0, 0), TrackSize);
    track.moveCenter(rect().center());
    return track;
}

// QCheckBox's own test accepts only its style's indicator and label area, which does not match
// what is painted here.
bool ToggleSwitch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    const bool on = isChecked();
    // The half-pixel inset puts the 1-wide outline on whole pixels and leaves 43 by 23.
    const QRectF track = QRectF(TrackRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    painter.setPen(on ? QPen(OnTrack, 1) : QPen(OffBorder, 1));
    painter.setBrush(on ? OnTrack : OffTrack);
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 6;
    // With the knob 17 wide, its left edge lies 3 from the outline when off and 23 when on.
    const qreal x = on ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? OnKnob : OffKnob);
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
    if (hasFocus()) {
        painter.setPen(QPen(FocusRing, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
}

} // namespace Quorbel
