#pragma once

#include <QByteArray>
#include <QImage>

namespace Quorbel::Editor {

// A PNG encoder for large results: the rows are cut into bands that are
// filtered and deflated on the thread pool at once, and the bands' deflate
// streams are joined into the one stream a PNG holds (each band but the last
// ends on a byte boundary with an empty stored block, so they join as they
// are). 8-bit RGBA, every row filtered with Sub, deflate level 1: a
// 12-megapixel result is written in a fraction of the time a one-thread
// encoder takes, for a somewhat larger file.
struct BandedPng {
    BandedPng() = delete;

    // Any format; the picture is written with straight alpha. Throws
    // std::runtime_error when deflate fails.
    static QByteArray Encode(const QImage& image);
};

} // namespace Quorbel::Editor
