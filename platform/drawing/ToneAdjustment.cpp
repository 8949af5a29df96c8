/*
 * Applies a set of tone and colour values to a picture. Apply first blurs and sharpens the whole
 * image, then runs one pass that takes each pixel through the tone curve, the colour matrix,
 * colorizing, greying and the vignette. Each step reads the result of the one before, so their
 * order affects the picture. What is the same for all pixels is worked out before that pass, which
 * only reads it and can therefore run on several rows at once.
 */
#include "platform/drawing/ToneAdjustment.h"

#include "platform/drawing/ColorMath.h"
#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/ParallelRows.h"
#include "platform/drawing/PixelMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace LumetraC {

// Saturation rests at 1, and colorizing is off only below 0, as 0 is a hue. A NaN fails its
// comparison, so such settings do not count as neutral.
bool ToneSettings::IsNeutral() const
{
    return BrightnessValue == 0 && ContrastValue == 0 && HighlightValue == 0 && ShadowValue == 0 &&
           SaturationValue == 1 && HueValue == 0 && TemperatureValue == 0 && TintValue == 0 && ColorizeValue < 0 &&
           GrayValue == 0 && SharpenValue <= 0 && BlurValue <= 0 && VignetteValue <= 0;
}

namespace ToneAdjustment {

namespace {

float Finite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

// Pushes each channel away from its blurred value: with amount 1.5, a channel of 100 over a
// blurred 80 becomes 130. The upper limit is the pixel's alpha, which a premultiplied colour must
// not exceed.
QImage Sharpen(const QImage& image, float amount, float sigma)
{
    const QImage blurred = GaussianBlur(image, sigma);
    QImage out = image.copy();
    uchar* const pixels = out.bits();
    const qsizetype bytesPerLine = out.bytesPerLine();
    ParallelRows(out.height(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels + y * bytesPerLine);
            const auto* soft = reinterpret_cast<const QRgb*>(blurred.constScanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                const int a = qAlpha(row[x]);
                auto channel = [&](int c, int s) {
                    return std::clamp(static_cast<int>(std::lround(c + amount * (c - s))), 0, a);
                };
                row[x] = qRgba(channel(qRed(row[x]), qRed(soft[x])), channel(qGreen(row[x]), qGreen(soft[x])),
                               channel(qBlue(row[x]), qBlue(soft[x])), a);
            }
        }
    });
    return out;
}

} // namespace

float ToneCurve(float c, const ToneSettings& s)
{
    const float b = std::clamp(Finite(s.BrightnessValue, 0), -1.f, 1.f);
    const float k = std::clamp(Finite(s.ContrastValue, 0), -1.f, 1.f);
    const float sh = std::clamp(Finite(s.ShadowValue, 0), -1.f, 1.f);
    const float hi = std::clamp(Finite(s.HighlightValue, 0), -1.f, 1.f);
    float v = PixelMath::Clamp01(c);
    // A power curve leaves black and white in place. Brightness 1 gives the exponent 2^-1.5, about
    // 0.35, and lifts 0.25 to about 0.61.
    if (b != 0.f)
        v = std::pow(v, std::exp2(-1.5f * b));
    // Changes the slope around middle grey: contrast 1 multiplies by about 2.83, so 0.6 becomes
    // about 0.78.
    if (k != 0.f)
        v = PixelMath::Clamp01((v - 0.5f) * std::exp2(1.5f * k) + 0.5f);
    // The cube confines the change to the dark end: a full value adds 0.35 at black but only about
    // 0.04 at 0.5. Highlights mirror this at the bright end.
    if (sh != 0.f)
        v = PixelMath::Clamp01(v + 0.35f * sh * (1.f - v) * (1.f - v) * (1.f - v));
    if (hi != 0.f)
        v = PixelMath::Clamp01(v + 0.35f * hi * v * v * v);
    return v;
}

QImage Apply(const QImage& picture, const ToneSettings& s)
{
    QImage image = PixelMath::ToTextureFormat(picture);
    if (image.isNull())
        return image;
    const double longSide = std::max(image.width(), image.height());
    const float blur = std::clamp(Finite(s.BlurValue, 0), 0.f, 100.f);
    const float sharpen = std::clamp(Finite(s.SharpenValue, 0), 0.f, 100.f);
    // The blur grows with the picture, so a preview and a full-size picture look alike. A value of
    // 50 on a long side of 2000 gives sigma 50.
    if (blur > 0.f)
        image = GaussianBlur(image, static_cast<float>(blur / 100.0 * 0.05 * longSide));
    if (sharpen > 0.f)
        image = Sharpen(image, sharpen / 100.f * 1.5f, static_cast<float>(std::max(1.0, longSide / 1500.0)));
    image.detach(); // the loop below writes; never into the caller's picture

    std::array<float, 256> curve{};
    // Tabulated once, since straight 8-bit channels have only 256 values and the curve's powers
    // would be costly per pixel.
    for (int i = 0; i < 256; ++i)
        curve[static_cast<std::size_t>(i)] = ToneCurve(static_cast<float>(i) / 255.f, s);

    const float t = std::clamp(Finite(s.TemperatureValue, 0), -1.f, 1.f);
    const float n = std::clamp(Finite(s.TintValue, 0), -1.f, 1.f);
    // Temperature trades red against blue, and tint trades red and blue against green. Temperature
    // 1 alone gives gains of 1.25, 1 and 0.75.
    const ColorMath::ColorMatrix gains = {(1.f + 0.25f * t) * (1.f + 0.1f * n), 0, 0, 0, 1.f - 0.2f * n, 0, 0, 0,
                                          (1.f - 0.25f * t) * (1.f + 0.1f * n)};
    const float saturation = std::clamp(Finite(s.SaturationValue, 1), 0.f, 2.f);
    const ColorMath::ColorMatrix matrix = ColorMath::Multiply(
        ColorMath::HueRotation(Finite(s.HueValue, 0)), ColorMath::Multiply(ColorMath::Saturation(saturation), gains));
    const bool colorize = Finite(s.ColorizeValue, -1) >= 0.f;
    const ColorMath::Rgb tint = ColorMath::FromHsv({Finite(s.ColorizeValue, 0) / 360.f, 0.6f, 1.f});
    // Dividing by the tint's luma gives the colorized pixel the luma it had before; the floor
    // keeps the divisor above zero.
    const float tintLuma = std::max(1e-3f, PixelMath::Luma(tint.r, tint.g, tint.b));
    const float gray = std::clamp(Finite(s.GrayValue, 0), 0.f, 1.f);
    // Even the full value leaves the corners 15 percent of their brightness.
    const float vignette = std::clamp(Finite(s.VignetteValue, 0), 0.f, 100.f) / 100.f * 0.85f;
    const double halfDiagonal = std::hypot(image.width() * 0.5, image.height() * 0.5);

    // Rows are independent: each band of rows runs on a core of its own.
    uchar* const pixels = image.bits();
    const qsizetype pixelsPerLine = image.bytesPerLine();
    ParallelRows(image.height(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels + y * pixelsPerLine);
            const double dy = y + 0.5 - image.height() * 0.5;
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(row[x]);
                // Fully transparent pixels have no colour to recover, and straight would divide by
                // zero.
                if (a == 0)
                    continue;
                // Recovers the unpremultiplied channel, rounded: 64 at alpha 128 gives 128. The
                // limit of 255 keeps the index inside the curve table.
                auto straight = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
                ColorMath::Rgb c{curve[static_cast<std::size_t>(straight(qRed(row[x])))],
                                 curve[static_cast<std::size_t>(straight(qGreen(row[x])))],
                                 curve[static_cast<std::size_t>(straight(qBlue(row[x])))]};
                c = ColorMath::Apply(matrix, c);
                if (colorize) {
                    // The matrix can push channels outside 0..1, so they are clamped before their
                    // luma is taken.
                    const float l =
                        PixelMath::Luma(PixelMath::Clamp01(c.r), PixelMath::Clamp01(c.g), PixelMath::Clamp01(c.b));
                    c = {tint.r * l / tintLuma, tint.g * l / tintLuma, tint.b * l / tintLuma};
                }
                if (gray > 0.f) {
                    const float l = PixelMath::Luma(c.r, c.g, c.b);
                    c = {c.r + (l - c.r) * gray, c.g + (l - c.g) * gray, c.b + (l - c.b) * gray};
                }
                if (vignette > 0.f) {
                    const double dx = x + 0.5 - image.width() * 0.5;
                    const float d = static_cast<float>(std::hypot(dx, dy) / halfDiagonal);
                    // Nothing darkens within 35 percent of the way from the centre to a corner.
                    const float f = 1.f - vignette * PixelMath::Smoothstep(0.35f, 1.f, d);
                    c = {c.r * f, c.g * f, c.b * f};
                }
                // Values beyond 0..1 are finally cut here, before multiplying by alpha, so no
                // channel ends up above alpha.
                auto premul = [a](float v) { return static_cast<int>(PixelMath::Clamp01(v) * a + 0.5f); };
                row[x] = qRgba(premul(c.r), premul(c.g), premul(c.b), a);
            }
        }
    });
    return image;
}

} // namespace ToneAdjustment

} // namespace LumetraC
