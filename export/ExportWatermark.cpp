/*
 * Picks a watermark, gets its logo as pixels and paints logo and name into a copy of a picture.
 * Choose settles the address, LoadLogo decodes what lies there, and Burn draws at the places
 * WatermarkGeometry works out. A logo that cannot be had is replaced by the packaged one, and a
 * null logo is left undrawn.
 */
#include "export/ExportWatermark.h"

#include "core/files/WFile.h"
#include "core/imaging/ImageDecoder.h"
#include "core/net/ImageDownloader.h"
#include "export/WatermarkGeometry.h"

#include <QFile>
#include <QFont>
#include <QPainter>

namespace Quorbel {

namespace {

// Gives a null image both when the file does not open and when decoding throws, so callers test
// isNull.
QImage DecodeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return Imaging::ImageDecoder::Decode(file.readAll());
    } catch (const std::exception&) {
        return {};
    }
}

constexpr int DotsPerMeterAt96Dpi = 3780; // 96 / 0.0254, rounded

} // namespace

Watermark ExportWatermark::BuiltIn()
{
    Watermark watermark;
    watermark.watermark_url = QUrl(BuiltInLogo);
    watermark.scale = BuiltInScale;
    return watermark;
}

Watermark ExportWatermark::Choose(const std::optional<Watermark>& fromSettings, bool hasInternet)
{
    if (!hasInternet || !fromSettings)
        return BuiltIn();
    Watermark watermark = *fromSettings;
    const bool https = watermark.watermark_url && watermark.watermark_url->isValid()
                       && watermark.watermark_url->scheme() == QLatin1String("https")
                       && !watermark.watermark_url->host().isEmpty();
    // Only the address is replaced; the scale from the settings still applies.
    if (!https)
        watermark.watermark_url = QUrl(BuiltInLogo);
    return watermark;
}

QImage ExportWatermark::PackagedLogo()
{
    try {
        return DecodeFile(IO::WFile(BuiltInLogo).FileFullPath());
    } catch (const std::exception&) {
        return {};
    }
}

QCoro::Task<QImage> ExportWatermark::LoadLogo(QUrl address)
{
    if (address.scheme() == QLatin1String("https") && !address.host().isEmpty()) {
        std::optional<IO::WFile> cached;
        try {
            cached = co_await ImageCache::ImageDownloader::PrefetchImageAsync(address);
        } catch (const std::exception&) {
            cached.reset();
        }
        if (cached) {
            QImage logo;
            try {
                logo = DecodeFile(cached->FileFullPath());
            } catch (const std::exception&) {
                logo = QImage();
            }
            // A download that does not decode falls through to the packaged logo, like one that
            // failed.
            if (!logo.isNull())
                co_return logo;
        }
    }
    co_return PackagedLogo();
}

QImage ExportWatermark::Burn(const QImage& picture, const QImage& logo, const QString& name, double scale)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Qt turns points into pixels by the image's own resolution, so a 300 dpi photo would
    // otherwise get its name about three times too large. This has to precede the painter and its
    // font.
    result.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    result.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    const WatermarkGeometry::Burn place = WatermarkGeometry::Burnt(picture.size(), logo.size(), scale);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!logo.isNull())
        painter.drawImage(place.Logo, logo);
    if (!name.isEmpty() && place.FontSize > 0) {
        QFont font = painter.font();
        // One point is 96 / 72 pixels at the picture's 96 dots per inch.
        font.setPointSizeF(place.FontSize * 72.0 / 96.0);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(place.Name, Qt::AlignHCenter | Qt::AlignTop, name);
    }
    painter.end();
    return result.convertToFormat(QImage::Format_ARGB32);
}

} // namespace Quorbel
