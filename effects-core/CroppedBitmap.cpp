/*
 * Cuts a scaled part out of an encoded picture. GetCroppedBitmapAsync reads the bytes, hands
 * decoding and cropping to the pool as one job, and wraps the result after the await. Crop takes
 * its rectangle from CropBounds and derives the scaled size by the same arithmetic, so the two
 * must change together.
 */
#include "effects-core/CroppedBitmap.h"

#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

namespace {

double UsableScale(double scale) { return std::isfinite(scale) ? scale : 1.0; }

int64_t Floor(double value) { return static_cast<int64_t>(std::floor(value)); }

}  // namespace

QRect CroppedBitmap::CropBounds(QSize pictureSize, QPointF startPoint, QSizeF corpSize, double scale)
{
    scale = UsableScale(scale);
    const int64_t scaledWidth = Floor(pictureSize.width() * scale);
    const int64_t scaledHeight = Floor(pictureSize.height() * scale);
    const int64_t width = Floor(corpSize.width() * scale);
    const int64_t height = Floor(corpSize.height() * scale);
    // Tested on the floored sizes: a 1 x 1 crop at scale 0.5 becomes 0 x 0 and is refused. Passing
    // also means the moves below cannot give a negative start.
    if (width <= 0 || height <= 0 || width > scaledWidth || height > scaledHeight) {
        throw std::invalid_argument("a crop of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " does not fit a picture of " + std::to_string(scaledWidth) + " x " +
                                    std::to_string(scaledHeight));
    }
    int64_t x = std::max<int64_t>(0, Floor(startPoint.x() * scale));
    int64_t y = std::max<int64_t>(0, Floor(startPoint.y() * scale));
    // For a picture 100 wide at scale 0.5, a start of 70 and a crop of 40 give x 35 and width 20;
    // 55 passes the edge at 50, so x becomes 30.
    if (x + width > scaledWidth) {
        x = scaledWidth - width;
    }
    if (y + height > scaledHeight) {
        y = scaledHeight - height;
    }
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
}

QImage CroppedBitmap::Crop(const QImage& picture, QPointF startPoint, QSizeF corpSize, double scale)
{
    const QRect bounds = CropBounds(picture.size(), startPoint, corpSize, scale);
    scale = UsableScale(scale);
    const QSize scaledSize(static_cast<int>(Floor(picture.width() * scale)),
                           static_cast<int>(Floor(picture.height() * scale)));
    const QImage scaled = scaledSize == picture.size()
                              ? picture
                              : picture.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Smooth scaling may change the pixel format, so the conversion comes last.
    return scaled.copy(bounds).convertToFormat(Imaging::ImageDecoder::PixelFormat);
}

QCoro::Task<std::shared_ptr<Imaging::WriteableBitmap>> CroppedBitmap::GetCroppedBitmapAsync(
    QIODevice& originalImgStream, QPointF startPoint, QSizeF corpSize, double scale)
{
    // The pool job gets its own handle on these bytes and never touches the device.
    const QByteArray encoded = originalImgStream.readAll();
    // Awaited by name: a temporary awaited in place is destroyed too early
    // by the compiler.
    auto cropping = IO::Detail::RunOnPoolAsync([encoded, startPoint, corpSize, scale] {
        return Crop(Imaging::ImageDecoder::Decode(encoded), startPoint, corpSize, scale);
    });
    const QImage cropped = co_await cropping;
    co_return std::make_shared<Imaging::WriteableBitmap>(cropped);
}

}  // namespace Quorbel::Editor::Effects
