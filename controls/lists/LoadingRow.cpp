/*
 * Paints a plate with a turning ring and a caption, centred as one group. A timer that runs
 * between the show and hide events advances the angle and asks for a repaint, and paintEvent works
 * out the positions from the current size each time.
 */
#include "controls/lists/LoadingRow.h"

#include "api/records/common/LocalizedText.h"
#include "controls/lists/RowDirection.h"

#include <QPainter>
#include <QTimer>

namespace Quorbel {

namespace {
constexpr int RingSide = 20;
constexpr int Gap = 10;
constexpr int Padding = 16;
} // namespace

LoadingRow::LoadingRow(QWidget* parent)
    : QWidget(parent), timer(new QTimer(this)), text(LocalizedText("gen_loading", "Loading…"))
{
    setObjectName(QStringLiteral("LoadingRow"));
    setAttribute(Qt::WA_TranslucentBackground);
    timer->setInterval(16);
    // At 16 ms and 6 degrees a step, a turn takes 60 steps, or about a second; the remainder
    // brings 354 back to 0.
    connect(timer, &QTimer::timeout, this, [this] {
        angle = (angle + 6) % 360;
        update();
    });
}

QSize LoadingRow::sizeHint() const
{
    return {Padding + RingSide + Gap + fontMetrics().horizontalAdvance(text) + Padding, RowHeight};
}

void LoadingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the one-pixel outline falls on whole pixels instead of being blurred or cut
    // off at the edge.
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text);
    // The ring leads the words, on the right when they read right to left.
    const RowDirection row(rect(), layoutDirection());
    const int left = (width() - RingSide - Gap - textWidth) / 2;
    const QRectF ring(row.Place({left, (height() - RingSide) / 2, RingSide, RingSide}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3, Qt::SolidLine, Qt::RoundCap));
    // The arc is inset by half the pen's width. Qt counts angles in sixteenths of a degree,
    // anticlockwise, so the negated angle turns the 270-degree arc clockwise.
    painter.drawArc(ring.adjusted(1.5, 1.5, -1.5, -1.5), -angle * 16, 270 * 16);
    painter.setPen(palette().color(QPalette::Text));
    row.DrawText(painter, QRect(left + RingSide + Gap, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void LoadingRow::showEvent(QShowEvent*)
{
    timer->start();
}

void LoadingRow::hideEvent(QHideEvent*)
{
    timer->stop();
}

} // namespace Quorbel
