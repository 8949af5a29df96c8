#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cmath>

namespace LumetraC::Sampling {

// Bilinear sample of premultiplied rows (`stride` bytes apart, w × h pixels)
// at (x, y) in pixel units (pixel centres at .5), with the border pixels
// repeated outside. For loops that sample one image many times.
inline QRgb Bilinear(const uchar* bits, qsizetype stride, int w, int h, double x, double y)
{
    const double fx = std::clamp(x - 0.5, 0.0, static_cast<double>(w - 1));
    const double fy = std::clamp(y - 0.5, 0.0, static_cast<double>(h - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, w - 1);
    const int y1 = std::min(y0 + 1, h - 1);
    const float tx = static_cast<float>(fx - x0);
    const float ty = static_cast<float>(fy - y0);
    const auto* r0 = reinterpret_cast<const QRgb*>(bits + y0 * stride);
    const auto* r1 = reinterpret_cast<const QRgb*>(bits + y1 * stride);
    const QRgb a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
    auto mix = [&](int ca, int cb, int cc, int cd) {
        const float top = ca + (cb - ca) * tx;
        const float bottom = cc + (cd - cc) * tx;
        return static_cast<int>(top + (bottom - top) * ty + 0.5f);
    };
    return qRgba(mix(qRed(a), qRed(b), qRed(c), qRed(d)), mix(qGreen(a), qGreen(b), qGreen(c), qGreen(d)),
                 mix(qBlue(a), qBlue(b), qBlue(c), qBlue(d)), mix(qAlpha(a), qAlpha(b), qAlpha(c), qAlpha(d)));
}

// The same on a premultiplied image.
inline QRgb Bilinear(const QImage& image, double x, double y)
{
    return Bilinear(image.constBits(), image.bytesPerLine(), image.width(), image.height(), x, y);
}

} // namespace LumetraC::Sampling
