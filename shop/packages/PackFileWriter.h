#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Quorbel::Shop {

// Writes package files that PackFileParser reads: the head (meta size, CR LF,
// the UTF-8 meta text of every entry's start, size and name) and then the
// entries' bytes in the given order.
class PackFileWriter {
public:
    using Entry = QPair<QString, QByteArray>;

    PackFileWriter() = delete;

    // The whole package file. A name that is empty or holds ",", "^" or NUL,
    // or a package of 2 GiB or more, raises PackageFormatException. No
    // entries make a package without header ("-1").
    static QByteArray Write(const QList<Entry>& entries);
    // Writes the package to path through a temporary file renamed into place;
    // raises IOException when the file cannot be written.
    static void WriteFile(const QString& path, const QList<Entry>& entries);
};

} // namespace Quorbel::Shop
