#pragma once

#include "core/imaging/BitmapSource.h"
#include "core/imaging/IBuffer.h"

namespace Quorbel::Imaging {

// A bitmap whose pixels the program reads and writes through PixelBuffer:
// PixelWidth x PixelHeight x 4 bytes, blue, green, red, alpha (straight),
// rows top to bottom without gaps. Writes show once Invalidate is called.
class WriteableBitmap : public BitmapSource {
    Q_OBJECT
public:
    // A bitmap of that size with every byte 0 (transparent black); a size
    // that cannot be held gives a 0 x 0 bitmap.
    WriteableBitmap(int pixelWidth, int pixelHeight);
    // A bitmap holding a copy of picture, in the pixel format.
    explicit WriteableBitmap(const QImage& picture);

    // The live pixels, not a copy. A later SetSource gives the bitmap new
    // pixels; a buffer taken before keeps the old ones.
    IBuffer PixelBuffer() const { return IBuffer::Over(Picture()); }
    // Tells whoever shows the bitmap that its pixels were written.
    void Invalidate() { emit Changed(); }
};

} // namespace Quorbel::Imaging
