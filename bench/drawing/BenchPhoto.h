#pragma once

#include "platform/drawing/PixelMath.h"

#include <QImage>

namespace LumetraC::Bench {

// An opaque picture of the given size with smooth ramps and fine detail.
inline QImage Photo(QSize size)
{
    QImage image(size, PixelMath::kTextureFormat);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 255) / size.width(), (y * 255) / size.height(), ((x ^ y) * 3) & 0xff);
    }
    return image;
}

} // namespace LumetraC::Bench
