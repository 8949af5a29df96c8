#pragma once

#include <QByteArray>

class QImage;

namespace LumetraC {

// Encodes pictures as 8-bit RGBA PNG fast enough for a large result to be
// saved while the user waits: the rows are filtered against the row above
// and deflated in strips on the thread pool, and the strips are joined into
// one zlib stream (each strip a deflate stream of its own, byte-aligned by a
// sync flush, the checksum combined). The decoded pixels are exactly the
// picture's, unpremultiplied as Qt does.
class PngEncoder {
public:
    PngEncoder() = delete;

    // Throws DrawingError for a null picture or a failing compressor.
    static QByteArray Encode(const QImage& image);
};

} // namespace LumetraC
