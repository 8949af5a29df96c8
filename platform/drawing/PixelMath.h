#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cmath>

// Small pixel helpers shared by the textures, the compositor and the brushes.
// Every texture holds QImage::Format_ARGB32_Premultiplied pixels.
namespace LumetraC::PixelMath {

constexpr QImage::Format kTextureFormat = QImage::Format_ARGB32_Premultiplied;

inline float Clamp01(float v)
{
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

inline int ToByte(float v)
{
    return static_cast<int>(Clamp01(v) * 255.f + 0.5f);
}

// The colour as a premultiplied pixel.
inline QRgb Premultiplied(const QColor& color)
{
    return qPremultiply(color.rgba());
}

// A 0x00RRGGBB value as an opaque colour.
inline QColor FromRgbValue(unsigned int rgb)
{
    return QColor::fromRgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// Rec. 601 luma of straight colour values in 0..1.
inline float Luma(float r, float g, float b)
{
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

inline float Smoothstep(float edge0, float edge1, float x)
{
    if (edge0 == edge1)
        return x < edge0 ? 0.f : 1.f;
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

// Linear mix of two premultiplied pixels; a = 0 keeps `from`, a = 1 gives `to`.
inline QRgb Mix(QRgb from, QRgb to, float a)
{
    if (a <= 0.f)
        return from;
    if (a >= 1.f)
        return to;
    auto lerp = [a](int x, int y) { return static_cast<int>(x + (y - x) * a + 0.5f); };
    return qRgba(lerp(qRed(from), qRed(to)), lerp(qGreen(from), qGreen(to)), lerp(qBlue(from), qBlue(to)),
                 lerp(qAlpha(from), qAlpha(to)));
}

// Runs `map` on the straight colour (r, g, b in 0..1) of every pixel of a
// premultiplied image that is not fully transparent and stores its result,
// keeping the pixel's alpha. `map` takes and returns a struct with r, g, b.
template <typename Color, typename Map>
void MapStraightColors(QImage& image, Map map)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a == 0)
                continue;
            const float inv = 1.f / static_cast<float>(a);
            const Color c = map(Color{qRed(row[x]) * inv, qGreen(row[x]) * inv, qBlue(row[x]) * inv});
            auto premul = [a](float v) { return static_cast<int>(Clamp01(v) * a + 0.5f); };
            row[x] = qRgba(premul(c.r), premul(c.g), premul(c.b), a);
        }
    }
}

// The image in the texture format (a no-op when it already is).
inline QImage ToTextureFormat(const QImage& image)
{
    return image.format() == kTextureFormat ? image : image.convertToFormat(kTextureFormat);
}

} // namespace LumetraC::PixelMath
