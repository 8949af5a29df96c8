#pragma once

#include "shop/packages/HeaderInfo.h"

#include <QIODevice>

#include <optional>

namespace Quorbel::Shop {

// The head of a package file, read as bytes:
//
//   N in decimal digits, CR LF, the meta text of N bytes, the entries' data.
//
// The meta text is UTF-8 "start,size,name,start,size,name,..." with entry
// offsets counted from the first byte after it. A first line that is no
// integer, or "-1", means the package has no header (nothing); every other
// fault is a PackageFormatException: an empty file, a byte-order mark, a line
// break other than CR LF, N of 0 or below -1, a meta text running past the
// end, broken UTF-8, a field count that is not a multiple of 3 ("Meta info
// Array lenght must be divided by 3"), a start or size that is no 32-bit
// integer or is negative, a forbidden entry name, an entry past the end of
// the file. An empty start field counts as 0. Nothing is read outside the file.
class PackageHead {
public:
    PackageHead() = delete;

    static inline const QString FieldCountMessage = QStringLiteral("Meta info Array lenght must be divided by 3");

    // Reads the head of the whole stream (a file or buffer open for reading).
    static std::optional<HeaderInfo> Parse(QIODevice& stream);
};

} // namespace Quorbel::Shop
