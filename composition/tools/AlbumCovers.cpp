#include "composition/tools/AlbumCovers.h"

#include <QPainter>
#include <QPainterPath>

namespace Quorbel::Resources::Tools {

namespace {

const QColor kGround("#26262b");
const QColor kLine("#8a8a93");

QImage Ground(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(kGround);
    return image;
}

// A landscape: a frame, a sun and two hills, in the line colour.
void DrawLandscape(QPainter& painter, const QRectF& frame)
{
    painter.setPen(QPen(kLine, frame.width() / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, frame.width() / 12.0, frame.width() / 12.0);
    const double w = frame.width();
    const double h = frame.height();
    painter.drawEllipse(QPointF(frame.left() + w * 0.7, frame.top() + h * 0.3), w * 0.09, w * 0.09);
    QPainterPath hills;
    // The path stays open and the brush is empty, so no base line or fill appears. Its ends stop
    // short of the frame.
    hills.moveTo(frame.left() + w * 0.08, frame.bottom() - h * 0.12);
    hills.lineTo(frame.left() + w * 0.38, frame.top() + h * 0.45);
    hills.lineTo(frame.left() + w * 0.58, frame.top() + h * 0.68);
    hills.lineTo(frame.left() + w * 0.72, frame.top() + h * 0.55);
    hills.lineTo(frame.right() - w * 0.08, frame.bottom() - h * 0.12);
    painter.drawPath(hills);
}

} // namespace

QImage DrawDefaultAlbumCover(int pixels)
{
    QImage image = Ground(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = pixels * 0.56;
    // Centred on both axes: at 100 pixels the frame is 56 by 44.8 with its corner at (22, 27.6).
    DrawLandscape(painter, QRectF((pixels - side) / 2, (pixels - side * 0.8) / 2, side, side * 0.8));
    return image;
}

QImage DrawEmptyAlbum(int pixels)
{
    QImage image = Ground(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An open, empty folder: no picture inside.
    const double w = pixels * 0.6;
    const double h = w * 0.72;
    // The tab rises above the body, so the body sits 4% lower to keep the whole near the centre.
    // At 100 pixels the body starts at 32.4 and the tab reaches about 26.4.
    const QRectF body((pixels - w) / 2, (pixels - h) / 2 + pixels * 0.04, w, h);
    painter.setPen(QPen(kLine, pixels / 40.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, w / 14.0, w / 14.0);
    // Only the body is dashed; the tab needs its own solid pen.
    painter.setPen(QPen(kLine, pixels / 40.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tab;
    tab.moveTo(body.left() + w * 0.06, body.top());
    tab.lineTo(body.left() + w * 0.1, body.top() - h * 0.14);
    tab.lineTo(body.left() + w * 0.38, body.top() - h * 0.14);
    tab.lineTo(body.left() + w * 0.44, body.top());
    painter.drawPath(tab);
    return image;
}

} // namespace Quorbel::Resources::Tools
