/*
 * Builds a package in memory and, on request, saves it. One pass over the entries checks the names
 * and writes the meta text, a second appends the bytes; both must go in the same order, or the
 * offsets would point at the wrong entries.
 */
#include "shop/packages/PackFileWriter.h"

#include "core/files/IOException.h"
#include "shop/packages/PackageEntryName.h"
#include "shop/packages/PackageFormatException.h"
#include "core/files/WholeFile.h"


#include <limits>

namespace Quorbel::Shop {

QByteArray PackFileWriter::Write(const QList<Entry>& entries)
{
    if (entries.isEmpty())
        return QByteArrayLiteral("-1\r\n");
    QByteArray meta;
    qint64 offset = 0;
    for (const auto& [name, bytes] : entries) {
        PackageEntryName::Check(name);
        // Commas separate the meta fields and are not escaped, so one inside a name would shift
        // the fields after it.
        if (name.contains(QLatin1Char(',')))
            throw PackageFormatException(QStringLiteral("Package entry name holds a comma: \"%1\"").arg(name));
        if (!meta.isEmpty())
            meta += ',';
        // Entries "a" of 3 bytes and "b" of 5 give the meta text 0,3,a,3,5,b, whose size line is
        // 11.
        meta += QByteArray::number(offset) + ',' + QByteArray::number(bytes.size()) + ',' + name.toUtf8();
        offset += bytes.size();
    }
    const QByteArray head = QByteArray::number(meta.size()) + "\r\n" + meta;
    if (head.size() + offset > std::numeric_limits<std::int32_t>::max())
        throw PackageFormatException(QStringLiteral("Package would reach 2 GiB"));
    QByteArray file;
    file.reserve(head.size() + offset);
    file += head;
    for (const auto& entry : entries)
        file += entry.second;
    return file;
}

void PackFileWriter::WriteFile(const QString& path, const QList<Entry>& entries)
{
    const QByteArray bytes = Write(entries);
    if (const IO::WriteOutcome written = IO::WholeFile::Write(path, bytes); !written.Ok())
        throw IO::IOException(QStringLiteral("Cannot write package file %1: %2").arg(path, written.reason), path);
}

} // namespace Quorbel::Shop
