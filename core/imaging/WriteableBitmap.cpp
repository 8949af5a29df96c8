/*
 * Gives a new bitmap its own pixels, either cleared or copied.
 */
#include "core/imaging/WriteableBitmap.h"

#include "core/imaging/ImageDecoder.h"

namespace Quorbel::Imaging {

WriteableBitmap::WriteableBitmap(int pixelWidth, int pixelHeight)
{
    QImage picture(qMax(pixelWidth, 0), qMax(pixelHeight, 0), ImageDecoder::PixelFormat);
    picture.fill(0);
    SetPicture(std::move(picture));
}

// The deep copy keeps later pixel writes out of the caller's image.
WriteableBitmap::WriteableBitmap(const QImage& picture) { SetPicture(picture.copy()); }

} // namespace Quorbel::Imaging
