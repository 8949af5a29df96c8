/*
 * Both entry points run through Encode, which stamps the resolution on its own copy of the picture
 * and writes it to a byte array in memory; a writer failure becomes std::runtime_error with Qt's
 * reason.
 */
#include "core/imaging/ImageEncoder.h"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>
#include <stdexcept>

namespace Quorbel::Imaging {

namespace {

QByteArray Encode(QImage picture, const char* format, int quality)
{
    if (picture.isNull())
        throw std::runtime_error(std::string("There is no picture to encode as ") + format + ".");
    // QImage keeps whole dots per metre: 96 / 0.0254 = 3779.53 rounds to 3780, where a bare cast
    // would give 3779.
    const int dotsPerMeter = static_cast<int>(std::lround(ImageEncoder::DotsPerInch / 0.0254));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        throw std::runtime_error(std::string("The picture could not be encoded as ") + format + ": "
                                 + writer.errorString().toStdString());
    buffer.close();
    return bytes;
}

} // namespace

QByteArray ImageEncoder::EncodePng(QImage picture) { return Encode(std::move(picture), "png", PngQuality); }

QByteArray ImageEncoder::EncodeJpeg(QImage picture) { return Encode(std::move(picture), "jpeg", -1); }

} // namespace Quorbel::Imaging
