#pragma once

#include <QIODevice>

namespace Quorbel::Shop {

// A quick look at a whole package file for damage, reading its head and a few
// bytes of each entry, never the entries whole: the head (PackageHead), then
// at each entry's first bytes the signature its name's suffix calls for (a
// PNG, JPEG, GIF or WebP picture, an SVG or JSON text, a font) and at a PNG's
// last bytes its closing chunk. Bytes written over the middle of a package
// land on an entry's signature or end as soon as they cover one. Throws
// PackageFormatException naming what is wrong; a package without header
// ("-1") and entries of other kinds pass.
class PackageCheck {
public:
    PackageCheck() = delete;

    static void Check(QIODevice& stream);
};

} // namespace Quorbel::Shop
