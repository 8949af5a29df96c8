#include "platform/drawing/ColorSplash.h"

#include "platform/drawing/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace LumetraC::ColorSplash {

namespace {

template <typename PerPixel>
QImage MapPixels(const QImage& picture, PerPixel perPixel)
{
    QImage out = PixelMath::ToTextureFormat(picture).copy();
    PixelMath::MapStraightColors<ColorMath::Rgb>(out, perPixel);
    return out;
}

} // namespace

ColorMath::Rgb Render(ColorMath::Rgb c, Rendition rendition)
{
    if (rendition == Rendition::Sepia)
        return {std::min(1.f, 0.393f * c.r + 0.769f * c.g + 0.189f * c.b),
                std::min(1.f, 0.349f * c.r + 0.686f * c.g + 0.168f * c.b),
                std::min(1.f, 0.272f * c.r + 0.534f * c.g + 0.131f * c.b)};
    const float l = PixelMath::Luma(c.r, c.g, c.b);
    return {l, l, l};
}

float KeepWeight(ColorMath::Rgb c, const Slots& slotSet)
{
    const ColorMath::Hsv hsv = ColorMath::ToHsv(c);
    const float colourful = PixelMath::Smoothstep(0.08f, 0.2f, hsv.s) * PixelMath::Smoothstep(0.05f, 0.15f, hsv.v);
    if (colourful <= 0.f)
        return 0.f;
    constexpr float kEdge = 0.02f;
    float keep = 0.f;
    for (const Slot& slot : slotSet) {
        if (!slot.active)
            continue;
        float delta = hsv.h - slot.hue;
        delta -= std::round(delta); // into [-0.5, 0.5]
        const float below = std::max(0.f, slot.below);
        const float above = std::max(0.f, slot.above);
        float w;
        if (delta >= -below && delta <= above)
            w = 1.f;
        else if (delta < -below)
            w = 1.f - PixelMath::Smoothstep(0.f, kEdge, -below - delta);
        else
            w = 1.f - PixelMath::Smoothstep(0.f, kEdge, delta - above);
        keep = std::max(keep, w);
    }
    return keep * colourful;
}

QImage RenderPicture(const QImage& picture, Rendition rendition)
{
    return MapPixels(picture, [rendition](ColorMath::Rgb c) { return Render(c, rendition); });
}

QImage Splash(const QImage& picture, const Slots& slotSet, Rendition rendition)
{
    return MapPixels(picture, [&](ColorMath::Rgb c) {
        const float keep = KeepWeight(c, slotSet);
        const ColorMath::Rgb r = Render(c, rendition);
        return ColorMath::Rgb{r.r + (c.r - r.r) * keep, r.g + (c.g - r.g) * keep, r.b + (c.b - r.b) * keep};
    });
}

} // namespace LumetraC::ColorSplash
