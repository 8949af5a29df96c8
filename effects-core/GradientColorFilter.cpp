/*
 * Tints a picture with a two-colour gradient by chaining byte-level pixel routines with the
 * engine's resampling and fade. LinerGradientFilter checks its arguments, renders the picture and
 * the gradient as two layers of one size, greys the first, overlays the second on it, adjusts
 * brightness, contrast and saturation, fades and scales back. The routines share no state, but
 * their order matters, since each step reads the bytes the one before it wrote.
 */
#include "effects-core/GradientColorFilter.h"

#include "effects-core/ColorConversions.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/WorkingImage.h"
#include "effects-core/WorkingImageScaler.h"
#include "platform/activation/ActivationFactory.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtDebug>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

namespace {

constexpr std::size_t kBlue = 0;
constexpr std::size_t kGreen = 1;
constexpr std::size_t kRed = 2;

uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The cast truncates toward zero: 78.69 becomes 78 and -62.16 becomes -62.
int32_t Weight(float w) { return static_cast<int32_t>(w * 255.0f); }

// Every whole pixel of the array.
std::size_t PixelBytes(std::size_t length) { return length - length % 4; }

// A picture drawn as the preview would lay it out: scaled into the rendered
// size, over a faint white sheet (28 %) on a transparent ground. The bytes are
// premultiplied, as a rendering of the user interface gives them.
QImage RenderedLayer(int width, int height, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the ground must be cleared before anything is
    // blended onto it.
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, width, height);
    painter.setOpacity(0.28);
    painter.fillRect(area, Qt::white);
    painter.setOpacity(1.0);
    draw(painter, area);
    painter.end();
    return layer;
}

}  // namespace

SaturationMatrix GradientColorFilter::SetSaturation(std::span<uint8_t> pixByteBuffer, double saturate)
{
    // At saturate -1, s is 0 and t is 1, so the three rows are equal (78, 155, 20) and the
    // channels come out alike. At 0 the matrix is the identity.
    const float s = static_cast<float>(saturate) + 1.0f;
    const float t = 1.0f - s;
    // Luminance weights of red, green and blue.
    const float lr = 0.3086f, lg = 0.6094f, lb = 0.0820f;
    const SaturationMatrix m{
        Weight(lr * t + s), Weight(lg * t), Weight(lb * t),
        Weight(lr * t), Weight(lg * t + s), Weight(lb * t),
        Weight(lr * t), Weight(lg * t), Weight(lb * t + s),
    };
    const std::size_t end = PixelBytes(pixByteBuffer.size());
    for (std::size_t i = 0; i < end; i += 4) {
        // The bytes are blue, green, red: each weight goes with its own
        // channel.
        const int32_t r = pixByteBuffer[i + kRed], g = pixByteBuffer[i + kGreen], b = pixByteBuffer[i + kBlue];
        // All three sums use the r, g and b read above, so writing red does not disturb green or
        // blue. With saturate 0.4 the red row is 325, -62, -8: pure red of 255 gives 325 and is
        // clamped, while a grey keeps its value because each row adds up to 255.
        pixByteBuffer[i + kRed] = ClampByte((r * m.rr + g * m.rg + b * m.rb) / 255);
        pixByteBuffer[i + kGreen] = ClampByte((r * m.gr + g * m.gg + b * m.gb) / 255);
        pixByteBuffer[i + kBlue] = ClampByte((r * m.br + g * m.bg + b * m.bb) / 255);
    }
    return m;
}

void GradientColorFilter::SetBrightnessAndContrast(std::span<uint8_t> pixByteBuffer, int32_t brightness,
                                                   double contrast)
{
    brightness = std::clamp(brightness, -255, 255);
    contrast = std::clamp(contrast, -100.0, 100.0);
    // The contrast factor is squared: 0 gives 1 (no change), -100 gives 0 (flat mid-grey) and 100
    // gives 4.
    const double k = ((contrast + 100.0) / 100.0) * ((contrast + 100.0) / 100.0);
    uint8_t table[256];
    for (int c = 0; c < 256; ++c) {
        // Contrast pivots on the middle of the range after brightness is added. With brightness 9
        // and contrast -18, k is 0.6724, so 0 becomes 47 and 255 becomes 219.
        double v = (((c + brightness) / 255.0 - 0.5) * k + 0.5) * 255.0;
        if (v < 0) {
            v = 1;
        } else if (v > 255) {
            v = 255;
        }
        table[c] = static_cast<uint8_t>(v);
    }
    const std::size_t end = PixelBytes(pixByteBuffer.size());
    for (std::size_t i = 0; i < end; i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            pixByteBuffer[i + c] = table[pixByteBuffer[i + c]];
        }
    }
}

void GradientColorFilter::SetOverlay(std::span<const uint8_t> source, std::span<const uint8_t> over,
                                     std::span<uint8_t> dest)
{
    // Checked before the first write, so dest is untouched when this throws.
    if (source.size() != dest.size() || over.size() != dest.size()) {
        throw std::invalid_argument("the overlay blend needs three arrays of one length");
    }
    const std::size_t end = PixelBytes(dest.size());
    for (std::size_t i = 0; i < end; i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int32_t s = source[i + c], o = over[i + c];
            // Dark values of over multiply and light ones screen: with s at 100, o at 64 gives 50
            // and o at 200 gives 189. Both branches stay within 0..255, so the cast cannot wrap.
            dest[i + c] = static_cast<uint8_t>(o < 128 ? 2 * s * o / 255 : 255 - 2 * (255 - o) * (255 - s) / 255);
        }
        dest[i + 3] = 255;
    }
}

QColor GradientColorFilter::ShiftHue(const QColor& color, double degrees)
{
    float h = 0, l = 0, s = 0;
    ColorConversions::Color_RgbToHls(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                                     static_cast<uint8_t>(color.blue()), h, l, s);
    h += static_cast<float>(degrees / 360.0);
    // One full turn is 1.0 here, so a hue of 0.9 turned by 90 degrees reaches 1.15 and wraps to
    // 0.15.
    if (h > 1.0f) {
        h -= 1.0f;
    }
    uint8_t r = 0, g = 0, b = 0;
    ColorConversions::Color_HlsToRgb(h, l, s, r, g, b);
    return QColor(r, g, b, color.alpha());
}

std::shared_ptr<MyImage> GradientColorFilter::LinerGradientFilter(std::shared_ptr<MyImage> wrtBmp,
                                                                  const Parametrs& p, const QColor& firstStop,
                                                                  const QColor& secondStop, double imgW,
                                                                  double imgH, double percent)
{
    if (!wrtBmp) {
        throw std::invalid_argument("the gradient filter needs a picture");
    }
    if (!p.defaultValue || p.defaultValue->size() < 2) {
        throw std::invalid_argument("the gradient filter needs a hue shift and a fade");
    }
    // The negated comparisons refuse NaN too, which a plain <= 0 test would let through.
    if (!(imgW > 0) || !(imgH > 0) || !(percent > 0)) {
        throw std::invalid_argument("the gradient filter needs a layout size and a pixel ratio");
    }
    const double hueShift = (*p.defaultValue)[0];
    const auto fade = static_cast<int32_t>((*p.defaultValue)[1]);
    const QColor first = ShiftHue(firstStop, hueShift);
    const QColor second = ShiftHue(secondStop, hueShift);

    const int width = static_cast<int>(wrtBmp->PixelWidth() / percent);
    const int height = static_cast<int>(wrtBmp->PixelHeight() / percent);
    // Truncation can leave no pixels, as 3 pixels at percent 4 do; the picture is then answered as
    // it is, without an exception or a log entry.
    if (width <= 0 || height <= 0) {
        return wrtBmp;
    }
    // Bad arguments throw above this point; from here on a std::exception ends in the fallback to
    // wrtBmp.
    try {
        // This QImage wraps the buffer without copying it, so wrtBmp's pixels must stay in place
        // until the layer is drawn.
        const QImage picture(wrtBmp->ImageBuffer().data(), wrtBmp->PixelWidth(), wrtBmp->PixelHeight(),
                             wrtBmp->PixelWidth() * 4, QImage::Format_ARGB32);
        std::vector<uint8_t> pictureBytes = WorkingImage::PackedPixels(RenderedLayer(
            width, height, [&](QPainter& painter, const QRectF& area) { painter.drawImage(area, picture); }));
        const std::vector<uint8_t> gradientBytes =
            WorkingImage::PackedPixels(RenderedLayer(width, height, [&](QPainter& painter, const QRectF& area) {
                QLinearGradient gradient(area.topLeft(), area.bottomLeft());
                gradient.setColorAt(0, first);
                gradient.setColorAt(1, second);
                // Over the faint sheet, a channel of 255 in an opaque stop arrives as about 218
                // and one of 0 as about 14, which softens the overlay.
                painter.setOpacity(0.8);
                painter.fillRect(area, gradient);
            }));

        // Greying has to come before the overlay, so that the tint comes from the gradient and not
        // from the picture's own colours.
        SetSaturation(pictureBytes, -1);
        MyImage result(width, height);
        SetOverlay(pictureBytes, gradientBytes, result.ImageBuffer());
        SetBrightnessAndContrast(result.ImageBuffer(), 9, -18);
        SetSaturation(result.ImageBuffer(), 0.4);

        // The fade mixes the untouched picture, at the same size, into the
        // blend.
        const auto source = WorkingImageScaler::Resample(*wrtBmp, width, height);
        const auto length = static_cast<uint32_t>(result.ImageBuffer().size());
        const int32_t code =
            Platform::Invoke(EffectsEngine::Statics(), &Filterwerk::IEffectsWrapperStatics::fade_Effects, length,
                             source->ImageBuffer().data(), width, height, length, result.ImageBuffer().data(), width,
                             height, fade, true, -1);
        if (code != 0) {
            throw std::runtime_error("the effects engine could not fade the gradient (code " + std::to_string(code) +
                                     ")");
        }
        return WorkingImageScaler::Resample(result, wrtBmp->PixelWidth(), wrtBmp->PixelHeight());
    } catch (const std::exception& error) {
        qWarning() << "Gradient Color left the picture as it was:" << error.what();
        return wrtBmp;
    }
}

}  // namespace Quorbel::Editor::Effects
