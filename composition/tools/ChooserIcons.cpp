#include "composition/tools/ChooserIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <iterator>


namespace Quorbel::Resources::Tools {
namespace {

// A clock face with its hands at ten past ten, in a box of side 1.
void Clock(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0.5, 0.5), 0.38, 0.38);
    painter.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 0.26));
    painter.drawLine(QPointF(0.5, 0.5), QPointF(0.68, 0.6));
}

// A head and shoulders, in a box of side 1.
void Person(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0.5, 0.34), 0.17, 0.17);
    QPainterPath shoulders;
    shoulders.moveTo(0.16, 0.86);
    shoulders.cubicTo(0.16, 0.6, 0.32, 0.54, 0.5, 0.54);
    shoulders.cubicTo(0.68, 0.54, 0.84, 0.6, 0.84, 0.86);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
}

// A compass: a ring and a needle turned 45 degrees, in a box of side 1.
void Compass(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 0.07));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0.5, 0.5), 0.38, 0.38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.save();
    painter.translate(0.5, 0.5);
    painter.rotate(45);
    QPainterPath needle;
    needle.moveTo(0, -0.27);
    needle.lineTo(0.09, 0);
    needle.lineTo(0, 0.27);
    needle.lineTo(-0.09, 0);
    needle.closeSubpath();
    painter.drawPath(needle);
    painter.restore();
}

// A camera body with its lens and viewfinder hump, in a box of side 1.
void Camera(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF body[] = {{0.14, 0.36}, {0.34, 0.36}, {0.4, 0.26}, {0.6, 0.26},
                            {0.66, 0.36}, {0.86, 0.36}, {0.86, 0.76}, {0.14, 0.76}};
    painter.drawPolygon(body, int(std::size(body)));
    painter.drawEllipse(QPointF(0.5, 0.56), 0.13, 0.13);
}

// A framed landscape, a hill and a sun, in a box of side 1: a picture to
// put the photo on.
void Background(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.14, 0.2, 0.72, 0.6), 0.06, 0.06);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0.66, 0.38), 0.07, 0.07);
    const QPointF hills[] = {{0.18, 0.76}, {0.4, 0.46}, {0.56, 0.64}, {0.64, 0.56}, {0.82, 0.76}};
    painter.drawPolygon(hills, int(std::size(hills)));
}

} // namespace

QImage DrawChooserIcon(ChooserIcon icon, const QColor& colour, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels, pixels);
    switch (icon) {
    case ChooserIcon::Recent:
        Clock(painter, colour);
        break;
    case ChooserIcon::Mine:
        Person(painter, colour);
        break;
    case ChooserIcon::Discover:
        Compass(painter, colour);
        break;
    case ChooserIcon::Camera:
        Camera(painter, colour);
        break;
    case ChooserIcon::Background:
        Background(painter, colour);
        break;
    }
    return image;
}

QImage DrawRecentFontsIcon(const QImage& letters, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, pixels, pixels), letters);
    // The clock of the recent stickers, small, in the lower right corner.
    const double side = pixels * 0.42;
    painter.translate(pixels - side, pixels - side);
    painter.scale(side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0.5, 0.5), 0.46, 0.46);
    Clock(painter, kChooserIconPlain);
    return image;
}

} // namespace Quorbel::Resources::Tools
