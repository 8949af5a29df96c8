#include "platform/tool-libraries/Tintora/AutoEditUtils.h"

#include "platform/drawing/ColorMath.h"
#include "platform/drawing/ColorSplash.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/PictureDecoder.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/ToneAdjustment.h"
#include "platform/drawing/WritableBitmap.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Tintora {

namespace {

using namespace LumetraC;

constexpr double kTargetMedian = 0.46;
constexpr double kTargetSpread = 0.9;

double Percentile(const std::array<int, 256>& histogram, int total, double fraction)
{
    const double wanted = fraction * total;
    int seen = 0;
    for (int i = 0; i < 256; ++i) {
        seen += histogram[static_cast<std::size_t>(i)];
        if (seen >= wanted)
            return i / 255.0;
    }
    return 1.0;
}

} // namespace

void AutoEditUtils::GetStream(QIODevice* imagestream)
{
    m_encoded.clear();
    if (imagestream == nullptr)
        return;
    if (!imagestream->isOpen())
        imagestream->open(QIODevice::ReadOnly);
    if (!imagestream->isSequential())
        imagestream->seek(0);
    m_encoded = imagestream->readAll();
}

void AutoEditUtils::StreamToBitmap()
{
    QBuffer buffer(&m_encoded);
    buffer.open(QIODevice::ReadOnly);
    m_picture = DecodePicture(&buffer);
    Analyse();
}

void AutoEditUtils::Analyse()
{
    // The statistics need no more than a few hundred thousand pixels.
    const QImage sample = std::max(m_picture.width(), m_picture.height()) > 512
                              ? m_picture.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : m_picture;
    std::array<int, 256> histogram{};
    std::array<double, 36> hues{};
    int total = 0;
    for (int y = 0; y < sample.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(sample.constScanLine(y));
        for (int x = 0; x < sample.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a == 0)
                continue;
            const float inv = 1.f / static_cast<float>(a);
            const ColorMath::Rgb c{qRed(row[x]) * inv, qGreen(row[x]) * inv, qBlue(row[x]) * inv};
            ++histogram[static_cast<std::size_t>(PixelMath::ToByte(PixelMath::Luma(c.r, c.g, c.b)))];
            ++total;
            const ColorMath::Hsv hsv = ColorMath::ToHsv(c);
            if (hsv.s > 0.25f && hsv.v > 0.2f)
                hues[static_cast<std::size_t>(std::min(35, static_cast<int>(hsv.h * 36)))] += hsv.s * hsv.v;
        }
    }
    m_brightness = 0;
    m_contrast = 0;
    m_dominantHue = -1;
    if (total == 0)
        return;

    const double median = std::clamp(Percentile(histogram, total, 0.5), 0.02, 0.98);
    const double gamma = std::log(kTargetMedian) / std::log(median);
    const double fullBrightness = std::clamp(-std::log2(gamma) / 1.5, -1.0, 1.0);
    m_brightness = fullBrightness * PixelMath::Smoothstep(0.06f, 0.14f, static_cast<float>(std::abs(median - kTargetMedian)));

    ToneSettings brightened;
    brightened.BrightnessValue = static_cast<float>(m_brightness);
    const double low = ToneAdjustment::ToneCurve(static_cast<float>(Percentile(histogram, total, 0.02)), brightened);
    const double high = ToneAdjustment::ToneCurve(static_cast<float>(Percentile(histogram, total, 0.98)), brightened);
    const double spread = std::max(1e-3, high - low);
    if (spread < kTargetSpread) {
        const double fullContrast = std::clamp(std::log2(kTargetSpread / spread) / 1.5, 0.0, 0.6);
        m_contrast = fullContrast * (1.0 - PixelMath::Smoothstep(0.65f, 0.85f, static_cast<float>(spread)));
    }

    const auto best = std::max_element(hues.begin(), hues.end());
    if (*best > 0)
        m_dominantHue = (static_cast<double>(best - hues.begin()) + 0.5) / 36.0;
}

void AutoEditUtils::SaveAdjustedImage(QImage& bitmap) const
{
    if (m_picture.isNull())
        throw DrawingError(QStringLiteral("no picture: StreamToBitmap has not read one"));
    ToneSettings settings;
    settings.BrightnessValue = static_cast<float>(m_brightness);
    settings.ContrastValue = static_cast<float>(m_contrast);
    FillWritableBitmap(bitmap, ToneAdjustment::Apply(m_picture, settings));
}

void AutoEditUtils::SaveAutoEditedSplash(QImage& bitmap) const
{
    if (m_picture.isNull())
        throw DrawingError(QStringLiteral("no picture: StreamToBitmap has not read one"));
    ColorSplash::Slots slotSet;
    if (m_dominantHue >= 0) {
        slotSet[0].active = true;
        slotSet[0].hue = static_cast<float>(m_dominantHue);
        slotSet[0].below = 1.f / 18;
        slotSet[0].above = 1.f / 18;
    }
    FillWritableBitmap(bitmap, ColorSplash::Splash(m_picture, slotSet, ColorSplash::Rendition::Gray));
}

} // namespace Tintora
