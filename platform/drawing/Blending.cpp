#include "platform/drawing/Blending.h"

#include "platform/drawing/PixelMath.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace LumetraC::Blending {

namespace {

struct Color3 {
    float r, g, b;
};

inline float Lum(Color3 c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

inline Color3 ClipColor(Color3 c)
{
    const float l = Lum(c);
    const float n = std::min({c.r, c.g, c.b});
    const float x = std::max({c.r, c.g, c.b});
    if (n < 0.f) {
        const float k = l / (l - n);
        c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
    }
    if (x > 1.f) {
        const float k = (1.f - l) / (x - l);
        c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
    }
    return c;
}

inline Color3 SetLum(Color3 c, float l)
{
    const float d = l - Lum(c);
    return ClipColor({c.r + d, c.g + d, c.b + d});
}

inline float Sat(Color3 c)
{
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

inline Color3 SetSat(Color3 c, float s)
{
    float* ch[3] = {&c.r, &c.g, &c.b};
    std::sort(ch, ch + 3, [](const float* a, const float* b) { return *a < *b; });
    float& min = *ch[0];
    float& mid = *ch[1];
    float& max = *ch[2];
    if (max > min) {
        mid = (mid - min) * s / (max - min);
        max = s;
    } else {
        mid = 0.f;
        max = 0.f;
    }
    min = 0.f;
    return c;
}

inline float Multiply(float cb, float cs) { return cb * cs; }
inline float Screen(float cb, float cs) { return cb + cs - cb * cs; }

inline float ColorDodge(float cb, float cs)
{
    if (cb == 0.f)
        return 0.f;
    if (cs >= 1.f)
        return 1.f;
    return std::min(1.f, cb / (1.f - cs));
}

inline float ColorBurn(float cb, float cs)
{
    if (cb >= 1.f)
        return 1.f;
    if (cs <= 0.f)
        return 0.f;
    return 1.f - std::min(1.f, (1.f - cb) / cs);
}

inline float HardLight(float cb, float cs)
{
    return cs <= 0.5f ? Multiply(cb, 2.f * cs) : Screen(cb, 2.f * cs - 1.f);
}

inline float SoftLight(float cb, float cs)
{
    if (cs <= 0.5f)
        return cb - (1.f - 2.f * cs) * cb * (1.f - cb);
    const float d = cb <= 0.25f ? ((16.f * cb - 12.f) * cb + 4.f) * cb : std::sqrt(cb);
    return cb + (2.f * cs - 1.f) * (d - cb);
}

inline float Division(float cb, float cs)
{
    if (cs <= 0.f)
        return cb <= 0.f ? 0.f : 1.f;
    return std::min(1.f, cb / cs);
}

inline float Darken(float cb, float cs) { return std::min(cb, cs); }
inline float Lighten(float cb, float cs) { return std::max(cb, cs); }
inline float LinearBurn(float cb, float cs) { return std::max(0.f, cb + cs - 1.f); }
inline float LinearDodge(float cb, float cs) { return std::min(1.f, cb + cs); }
inline float Overlay(float cb, float cs) { return HardLight(cs, cb); }
inline float VividLight(float cb, float cs) { return cs <= 0.5f ? ColorBurn(cb, 2.f * cs) : ColorDodge(cb, 2.f * cs - 1.f); }
inline float LinearLight(float cb, float cs) { return PixelMath::Clamp01(cb + 2.f * cs - 1.f); }
inline float PinLight(float cb, float cs) { return cs <= 0.5f ? std::min(cb, 2.f * cs) : std::max(cb, 2.f * cs - 1.f); }
inline float HardMix(float cb, float cs) { return cb + cs >= 1.f ? 1.f : 0.f; }
inline float Difference(float cb, float cs) { return std::abs(cb - cs); }
inline float Exclusion(float cb, float cs) { return cb + cs - 2.f * cb * cs; }
inline float Subtract(float cb, float cs) { return std::max(0.f, cb - cs); }

inline float ByteToUnit(int v)
{
    return static_cast<float>(v) * (1.f / 255.f);
}

// Straight colour of a premultiplied pixel with alpha byte a (> 0).
inline Color3 Straight(QRgb p, int a)
{
    const float inv = 1.f / static_cast<float>(a);
    return {std::min(1.f, qRed(p) * inv), std::min(1.f, qGreen(p) * inv), std::min(1.f, qBlue(p) * inv)};
}

// The W3C mix of one layer pixel over one backdrop pixel, for a
// colour-vector blend result.
template <typename VectorBlend>
inline void MixPixel(QRgb s, QRgb& backdrop, float alpha, VectorBlend blend)
{
    const int sa8 = qAlpha(s);
    if (sa8 == 0)
        return;
    const float as = ByteToUnit(sa8) * alpha;
    if (as <= 0.f)
        return;
    const QRgb d = backdrop;
    const int ba8 = qAlpha(d);
    const float ab = ByteToUnit(ba8);
    const Color3 cs = Straight(s, sa8);
    const Color3 cb = ba8 > 0 ? Straight(d, ba8) : Color3{0, 0, 0};
    const Color3 b = blend(cb, cs);
    const float ks = as * (1.f - ab);
    const float kb = ab * (1.f - as);
    const float kx = as * ab;
    const float ao = as + ab - kx;
    backdrop = qRgba(PixelMath::ToByte(ks * cs.r + kb * cb.r + kx * b.r), PixelMath::ToByte(ks * cs.g + kb * cb.g + kx * b.g),
                     PixelMath::ToByte(ks * cs.b + kb * cb.b + kx * b.b), PixelMath::ToByte(ao));
}

template <typename VectorBlend>
void MixRow(const QRgb* layer, QRgb* backdrop, int count, float alpha, VectorBlend blend)
{
    for (int i = 0; i < count; ++i)
        MixPixel(layer[i], backdrop[i], alpha, blend);
}

// B(cb, cs) of a separable mode for every pair of 8-bit inputs, [cs][cb].
using ChannelTable = std::array<std::uint8_t, 256 * 256>;

template <float (*Blend)(float, float)>
const ChannelTable& TableOf()
{
    static const ChannelTable table = [] {
        ChannelTable t{};
        for (int cs = 0; cs < 256; ++cs)
            for (int cb = 0; cb < 256; ++cb)
                t[static_cast<std::size_t>(cs * 256 + cb)] =
                    static_cast<std::uint8_t>(PixelMath::ToByte(Blend(ByteToUnit(cb), ByteToUnit(cs))));
        return t;
    }();
    return table;
}

// 2^16 × 255 / a: a straight channel is (premultiplied × this) >> 16.
const std::array<std::uint32_t, 256>& Reciprocals()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t a = 1; a < 256; ++a)
            t[a] = (255u << 16) / a;
        return t;
    }();
    return table;
}

// A separable mode. Over an opaque backdrop (a photo, nearly always) the
// blend function comes from its table and the mix reduces to
// cb + (B − cb)·αs; other pixels take the general mix.
template <float (*Blend)(float, float)>
void SeparableRow(const QRgb* layer, QRgb* backdrop, int count, float alpha)
{
    const ChannelTable& table = TableOf<Blend>();
    const auto& reciprocal = Reciprocals();
    const int k = static_cast<int>(alpha * 255.f + 0.5f);
    auto vector = [](Color3 cb, Color3 cs) { return Color3{Blend(cb.r, cs.r), Blend(cb.g, cs.g), Blend(cb.b, cs.b)}; };
    for (int i = 0; i < count; ++i) {
        const QRgb s = layer[i];
        const int sa8 = qAlpha(s);
        if (sa8 == 0)
            continue;
        const QRgb d = backdrop[i];
        if (qAlpha(d) != 255) {
            MixPixel(s, backdrop[i], alpha, vector);
            continue;
        }
        const int as = (sa8 * k + 127) / 255;
        if (as == 0)
            continue;
        const std::uint32_t r = reciprocal[static_cast<std::size_t>(sa8)];
        auto channel = [&](int premultiplied, int cb) {
            const int cs = std::min<int>(255, static_cast<int>((premultiplied * r + 32768u) >> 16));
            const int b = table[static_cast<std::size_t>(cs * 256 + cb)];
            return cb + ((b - cb) * as + (b >= cb ? 127 : -127)) / 255;
        };
        backdrop[i] = qRgba(channel(qRed(s), qRed(d)), channel(qGreen(s), qGreen(d)), channel(qBlue(s), qBlue(d)), 255);
    }
}

void NormalRow(const QRgb* layer, QRgb* backdrop, int count, float alpha)
{
    const int k = static_cast<int>(alpha * 256.f + 0.5f);
    for (int i = 0; i < count; ++i) {
        QRgb s = layer[i];
        if (qAlpha(s) == 0)
            continue;
        if (k < 256)
            s = qRgba((qRed(s) * k) >> 8, (qGreen(s) * k) >> 8, (qBlue(s) * k) >> 8, (qAlpha(s) * k) >> 8);
        const int inv = 255 - qAlpha(s);
        if (inv == 0) {
            backdrop[i] = s;
            continue;
        }
        const QRgb d = backdrop[i];
        auto over = [inv](int sc, int dc) { return sc + (dc * inv + 127) / 255; };
        backdrop[i] = qRgba(over(qRed(s), qRed(d)), over(qGreen(s), qGreen(d)), over(qBlue(s), qBlue(d)),
                            over(qAlpha(s), qAlpha(d)));
    }
}

void CutRow(const QRgb* layer, QRgb* backdrop, int count, float alpha)
{
    for (int i = 0; i < count; ++i) {
        const float k = ByteToUnit(qAlpha(layer[i])) * alpha;
        const QRgb d = backdrop[i];
        if (k <= 0.f) {
            backdrop[i] = 0;
        } else if (k < 1.f) {
            backdrop[i] = qRgba(static_cast<int>(qRed(d) * k + 0.5f), static_cast<int>(qGreen(d) * k + 0.5f),
                                static_cast<int>(qBlue(d) * k + 0.5f), static_cast<int>(qAlpha(d) * k + 0.5f));
        }
    }
}

void DissolveRow(const QRgb* layer, QRgb* backdrop, int count, float alpha, int x, int y)
{
    for (int i = 0; i < count; ++i) {
        const QRgb s = layer[i];
        const int sa8 = qAlpha(s);
        if (sa8 == 0)
            continue;
        const float as = ByteToUnit(sa8) * alpha;
        if (DissolveThreshold(x + i, y) >= as)
            continue;
        const Color3 cs = Straight(s, sa8);
        backdrop[i] = qRgba(PixelMath::ToByte(cs.r), PixelMath::ToByte(cs.g), PixelMath::ToByte(cs.b), 255);
    }
}

} // namespace

float DissolveThreshold(int x, int y)
{
    // A fixed seed keeps the pattern the same from draw to draw and run to run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^
                      0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

void CompositeRow(BlendModes mode, const QRgb* layer, QRgb* backdrop, int count, float alpha, int x, int y)
{
    if (count <= 0)
        return;
    if (mode == BlendModes::CutImage) {
        CutRow(layer, backdrop, count, alpha);
        return;
    }
    if (alpha <= 0.f)
        return;
    switch (mode) {
    case BlendModes::NonSeted:
    case BlendModes::Normal: NormalRow(layer, backdrop, count, alpha); break;
    case BlendModes::Multiply: SeparableRow<Multiply>(layer, backdrop, count, alpha); break;
    case BlendModes::Screen: SeparableRow<Screen>(layer, backdrop, count, alpha); break;
    case BlendModes::Darken: SeparableRow<Darken>(layer, backdrop, count, alpha); break;
    case BlendModes::Lighten: SeparableRow<Lighten>(layer, backdrop, count, alpha); break;
    case BlendModes::Dissolve: DissolveRow(layer, backdrop, count, alpha, x, y); break;
    case BlendModes::ColorBurn: SeparableRow<ColorBurn>(layer, backdrop, count, alpha); break;
    case BlendModes::LinearBurn: SeparableRow<LinearBurn>(layer, backdrop, count, alpha); break;
    case BlendModes::DarkenColor:
        MixRow(layer, backdrop, count, alpha, [](Color3 cb, Color3 cs) { return Lum(cs) < Lum(cb) ? cs : cb; });
        break;
    case BlendModes::LighterColor:
        MixRow(layer, backdrop, count, alpha, [](Color3 cb, Color3 cs) { return Lum(cs) > Lum(cb) ? cs : cb; });
        break;
    case BlendModes::ColorDodge: SeparableRow<ColorDodge>(layer, backdrop, count, alpha); break;
    case BlendModes::LinearDodge: SeparableRow<LinearDodge>(layer, backdrop, count, alpha); break;
    case BlendModes::Overlay: SeparableRow<Overlay>(layer, backdrop, count, alpha); break;
    case BlendModes::SoftLight: SeparableRow<SoftLight>(layer, backdrop, count, alpha); break;
    case BlendModes::HardLight: SeparableRow<HardLight>(layer, backdrop, count, alpha); break;
    case BlendModes::VivifLight: SeparableRow<VividLight>(layer, backdrop, count, alpha); break;
    case BlendModes::LinearLight: SeparableRow<LinearLight>(layer, backdrop, count, alpha); break;
    case BlendModes::PinLight: SeparableRow<PinLight>(layer, backdrop, count, alpha); break;
    case BlendModes::HardMix: SeparableRow<HardMix>(layer, backdrop, count, alpha); break;
    case BlendModes::Difference: SeparableRow<Difference>(layer, backdrop, count, alpha); break;
    case BlendModes::Exclusion: SeparableRow<Exclusion>(layer, backdrop, count, alpha); break;
    case BlendModes::Hue:
        MixRow(layer, backdrop, count, alpha,
               [](Color3 cb, Color3 cs) { return SetLum(SetSat(cs, Sat(cb)), Lum(cb)); });
        break;
    case BlendModes::Saturation:
        MixRow(layer, backdrop, count, alpha,
               [](Color3 cb, Color3 cs) { return SetLum(SetSat(cb, Sat(cs)), Lum(cb)); });
        break;
    case BlendModes::Color:
        MixRow(layer, backdrop, count, alpha, [](Color3 cb, Color3 cs) { return SetLum(cs, Lum(cb)); });
        break;
    case BlendModes::Luminosity:
        MixRow(layer, backdrop, count, alpha, [](Color3 cb, Color3 cs) { return SetLum(cb, Lum(cs)); });
        break;
    case BlendModes::Subtract: SeparableRow<Subtract>(layer, backdrop, count, alpha); break;
    case BlendModes::Division: SeparableRow<Division>(layer, backdrop, count, alpha); break;
    case BlendModes::CutImage: break;
    }
}

void CompositeImage(BlendModes mode, const QImage& layer, QImage& target, QPoint at, float alpha)
{
    static const auto qtMode = [](BlendModes m) -> int {
        switch (m) {
        case BlendModes::NonSeted:
        case BlendModes::Normal: return QPainter::CompositionMode_SourceOver;
        case BlendModes::Multiply: return QPainter::CompositionMode_Multiply;
        case BlendModes::Screen: return QPainter::CompositionMode_Screen;
        case BlendModes::Darken: return QPainter::CompositionMode_Darken;
        case BlendModes::Lighten: return QPainter::CompositionMode_Lighten;
        case BlendModes::Overlay: return QPainter::CompositionMode_Overlay;
        case BlendModes::HardLight: return QPainter::CompositionMode_HardLight;
        case BlendModes::Difference: return QPainter::CompositionMode_Difference;
        case BlendModes::Exclusion: return QPainter::CompositionMode_Exclusion;
        case BlendModes::CutImage: return QPainter::CompositionMode_DestinationIn;
        default: return -1;
        }
    };
    if (layer.isNull() || target.isNull())
        return;
    if (mode != BlendModes::CutImage && alpha <= 0.f)
        return;
    const int composition = qtMode(mode);
    if (composition >= 0) {
        QPainter painter(&target);
        painter.setCompositionMode(static_cast<QPainter::CompositionMode>(composition));
        painter.setOpacity(std::clamp(alpha, 0.f, 1.f));
        if (mode == BlendModes::CutImage && alpha < 1.f) {
            // Destination-in with opacity would keep part of the backdrop
            // where the layer is clear; the cut scales the layer's alpha instead.
            QImage scaled = layer.copy();
            for (int y = 0; y < scaled.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
                for (int x = 0; x < scaled.width(); ++x)
                    row[x] = qRgba(0, 0, 0, static_cast<int>(qAlpha(row[x]) * std::max(0.f, alpha) + 0.5f));
            }
            painter.setOpacity(1);
            painter.drawImage(at, scaled);
            return;
        }
        painter.drawImage(at, layer);
        return;
    }
    const QRect area = QRect(at, layer.size()).intersected(target.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(layer.constScanLine(y - at.y())) + (area.left() - at.x());
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y)) + area.left();
        CompositeRow(mode, source, row, area.width(), alpha, area.left(), y);
    }
}

} // namespace LumetraC::Blending
