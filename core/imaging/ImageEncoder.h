#pragma once

#include <QByteArray>
#include <QImage>

namespace Quorbel::Imaging {

// PNG and JPEG data from a picture, at 96 dots per inch both ways and the
// encoders' default settings otherwise. The colour channels go in as they
// are: PNG keeps straight alpha, JPEG drops it. The picture is taken by value
// because setting its resolution would copy a shared one.
class ImageEncoder {
public:
    static constexpr double DotsPerInch = 96.0;

    // Throw std::runtime_error when the encoder fails (a null picture, say).
    static QByteArray EncodePng(QImage picture);
    static QByteArray EncodeJpeg(QImage picture);
};

} // namespace Quorbel::Imaging
