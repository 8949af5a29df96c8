#include "controls/lists/LoadingRow.h"

#include "api/records/LocalizedText.h"

#include <QPainter>
#include <QTimer>

namespace Quorbel {

namespace {
constexpr int RingSide = 20;
constexpr int Gap = 10;
} // namespace

LoadingRow::LoadingRow(QWidget* parent)
    : QWidget(parent), timer(new QTimer(this)), text(LocalizedText("gen_loading", "Loading…"))
{
    setObjectName(QStringLiteral("LoadingRow"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    timer->setInterval(16);
    connect(timer, &QTimer::timeout, this, [this] {
        angle = (angle + 6) % 360;
        update();
    });
}

void LoadingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text);
    const int left = (width() - RingSide - Gap - textWidth) / 2;
    const QRectF ring(left, (height() - RingSide) / 2.0, RingSide, RingSide);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring.adjusted(1.5, 1.5, -1.5, -1.5), -angle * 16, 270 * 16);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(left + RingSide + Gap, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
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
