/*
 * Keeps the colours whose hue falls in the active slots and turns the rest to grey or sepia. A
 * pixel's keep weight is its hue's slot weight times a measure of how colourful it is. There are
 * two routes to the same blend: Splash on a picture works everything out at once, while MapHues
 * stores the part that does not depend on the slots, so that Splash on the map can be repeated
 * cheaply as slots change. Rows are processed in parallel, with each band writing only its own
 * rows.
 */
#include "platform/drawing/ColorSplash.h"

#include "platform/drawing/ParallelRows.h"
#include "platform/drawing/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace LumetraC::ColorSplash {

namespace {

// Each pixel on its own, so the rows run in bands; the map must only read
// what it captures.
template <typename PerPixel>
QImage MapPixels(const QImage& picture, PerPixel perPixel)
{
    // The deep copy keeps the caller's picture unchanged, and bits() is taken once before the rows
    // are split, so no band can trigger a detach.
    QImage out = PixelMath::ToTextureFormat(picture).copy();
    const int width = out.width();
    const int stride = static_cast<int>(out.bytesPerLine());
    uchar* const bits = out.bits();
    ParallelRows(out.height(), [&](int first, int last) {
        // Wraps the band's rows in place without copying; out must outlive it.
        QImage band(bits + static_cast<std::ptrdiff_t>(first) * stride, width, last - first, stride, out.format());
        PixelMath::MapStraightColors<ColorMath::Rgb>(band, perPixel);
    });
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

namespace {

// How much a fully colourful pixel of that hue keeps, by the slots.
float HueWeight(float hue, const Slots& slotSet)
{
    constexpr float kEdge = 0.02f;
    float keep = 0.f;
    for (const Slot& slot : slotSet) {
        if (!slot.active)
            continue;
        float delta = hue - slot.hue;
        // Takes the short way round the hue circle: hue 0.98 against a slot at 0.02 gives 0.96,
        // which becomes −0.04. With below = 0.03 that lies 0.01 outside, halfway down the soft
        // edge, so the weight is 0.5.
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
        // The strongest slot wins, so overlapping slots do not add up past 1. With no active slot
        // the result is 0.
        keep = std::max(keep, w);
    }
    return keep;
}

float Colourful(const ColorMath::Hsv& hsv)
{
    // Hue means little in near-grey or near-black pixels. The weight is 0 up to saturation 0.08 or
    // value 0.05 and full from 0.2 and 0.15, with a smooth rise between to avoid hard speckles.
    return PixelMath::Smoothstep(0.08f, 0.2f, hsv.s) * PixelMath::Smoothstep(0.05f, 0.15f, hsv.v);
}

// The largest 16-bit value, so that a hue and a colourfulness fit together in one 32-bit entry.
constexpr float kSteps = 65535.f;

} // namespace

float KeepWeight(ColorMath::Rgb c, const Slots& slotSet)
{
    const ColorMath::Hsv hsv = ColorMath::ToHsv(c);
    const float colourful = Colourful(hsv);
    if (colourful <= 0.f)
        return 0.f;
    return HueWeight(hsv.h, slotSet) * colourful;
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
        // Linear mix: keep 1 returns the original colour, keep 0 the rendition.
        return ColorMath::Rgb{r.r + (c.r - r.r) * keep, r.g + (c.g - r.g) * keep, r.b + (c.b - r.b) * keep};
    });
}

HueMap MapHues(const QImage& picture)
{
    HueMap map;
    map.picture = PixelMath::ToTextureFormat(picture);
    // The key of the picture passed in, not of the converted copy, so a caller can compare it with
    // the picture it holds.
    map.source = picture.cacheKey();
    const int width = map.picture.width();
    map.hues.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(map.picture.height()));
    ParallelRows(map.picture.height(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(map.picture.constScanLine(y));
            std::uint32_t* out = map.hues.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x) {
                const int a = qAlpha(row[x]);
                if (a == 0) {
                    // Fully transparent pixels hold no colour, and their alpha would be a division
                    // by zero below.
                    out[x] = 0;
                    continue;
                }
                // Divides out premultiplication and the byte range together: red 64 at alpha 128
                // is 0.5.
                const float inv = 1.f / static_cast<float>(a);
                const ColorMath::Hsv hsv =
                    ColorMath::ToHsv({qRed(row[x]) * inv, qGreen(row[x]) * inv, qBlue(row[x]) * inv});
                const auto hue = static_cast<std::uint32_t>(std::lround(std::clamp(hsv.h, 0.f, 1.f) * kSteps));
                const auto colourful = static_cast<std::uint32_t>(std::lround(Colourful(hsv) * kSteps));
                // Hue goes in the upper half, colourfulness in the lower: hue 0.5 rounds to 32768,
                // and a full weight is stored as 65535.
                out[x] = (hue << 16) | colourful;
            }
        }
    });
    return map;
}

QImage Splash(const HueMap& map, const Slots& slotSet, Rendition rendition)
{
    // The slots' weight of every hue step, once per change of the slots.
    std::vector<float> byHue(static_cast<std::size_t>(kSteps) + 1);
    // The table has 65536 entries, one for each value the upper half can hold, so the lookup below
    // needs no range check.
    for (std::size_t h = 0; h < byHue.size(); ++h)
        byHue[h] = HueWeight(static_cast<float>(h) / kSteps, slotSet);
    QImage out(map.picture.size(), map.picture.format());
    const int width = out.width();
    ParallelRows(out.height(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(map.picture.constScanLine(y));
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            const std::uint32_t* hues = map.hues.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x) {
                const int a = qAlpha(in[x]);
                if (a == 0) {
                    // The new image starts with undefined pixels, so transparent ones have to be
                    // written too.
                    row[x] = 0;
                    continue;
                }
                const float inv = 1.f / static_cast<float>(a);
                const ColorMath::Rgb c{qRed(in[x]) * inv, qGreen(in[x]) * inv, qBlue(in[x]) * inv};
                // The same product as KeepWeight, apart from the rounding to 16-bit steps.
                const float keep = byHue[hues[x] >> 16] * (static_cast<float>(hues[x] & 0xFFFF) / kSteps);
                const ColorMath::Rgb r = Render(c, rendition);
                const ColorMath::Rgb m{r.r + (c.r - r.r) * keep, r.g + (c.g - r.g) * keep, r.b + (c.b - r.b) * keep};
                // Clamping before scaling keeps each channel at or below alpha, as premultiplied
                // pixels require: 1.2 at alpha 128 gives 128.
                auto premul = [a](float v) { return static_cast<int>(PixelMath::Clamp01(v) * a + 0.5f); };
                row[x] = qRgba(premul(m.r), premul(m.g), premul(m.b), a);
            }
        }
    });
    return out;
}

} // namespace LumetraC::ColorSplash
