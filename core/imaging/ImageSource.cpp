#include "core/imaging/ImageSource.h"

#include "core/imaging/ImageDecoder.h"

namespace Quorbel::Imaging {

void ImageSource::SetPicture(QImage picture)
{
    picture.convertTo(ImageDecoder::PixelFormat);
    // Own data, not shared with the caller's copy: views of the pixels
    // (IBuffer::Over) must not reach into someone else's picture.
    if (!picture.isDetached())
        picture = picture.copy();
    m_picture = std::move(picture);
    emit Changed();
}

} // namespace Quorbel::Imaging
