/*
 * Works out by arithmetic alone where a watermark lies, once as a width and margins over a preview
 * and once as rectangles in the picture's own pixels.
 */
#include "export/WatermarkGeometry.h"

#include <cmath>

namespace Quorbel {

WatermarkGeometry::Overlay WatermarkGeometry::Placed(QSizeF grid, QSizeF picture, double scale)
{
    return {std::trunc(picture.width() * scale),
            std::trunc((grid.width() - picture.width()) * 0.5 + picture.width() * 0.025),
            std::trunc((grid.height() - picture.height()) * 0.5 + picture.height() * 0.025)};
}

WatermarkGeometry::Overlay WatermarkGeometry::Resized(QSizeF grid, QSizeF picture, double scale)
{
    return {std::trunc(picture.width() * scale), (grid.width() - picture.width()) * 0.5 + picture.width() * 0.025,
            (grid.height() - picture.height()) * 0.5 + picture.height() * 0.02};
}

WatermarkGeometry::Burn WatermarkGeometry::Burnt(QSizeF picture, QSizeF logo, double scale)
{
    const double w = picture.width();
    const double h = picture.height();
    const double dw = w * scale;
    // A logo of zero width gets zero height, which avoids a division by zero.
    const double dh = logo.width() > 0 ? dw / logo.width() * logo.height() : 0;
    // A 1000 x 500 picture, a 200 x 100 logo and scale 0.2 put the logo at (780, 340) and the name
    // box from 440 down to 490.
    const QRectF logoRect(w - dw - 0.02 * w, h - 1.5 * dh - 0.02 * h, dw, dh);
    const QRectF nameRect(logoRect.left(), logoRect.top() + dh, dw, dh / 2);
    return {logoRect, nameRect, 0.75 * nameRect.height()};
}

} // namespace Quorbel
