#pragma once

#include "core/files/WFile.h"

#include <QImage>
#include <QRawFont>
#include <QSize>
#include <QStringList>

namespace Quorbel::Shop {

// Reads package entries, which come from downloaded packages and so are
// untrusted, into pictures and fonts: each reader checks the entry's size
// first and fails with PackageFormatException for one it cannot read, rather
// than handing a damaged or oversized entry on.
class PackageEntryReaders {
public:
    PackageEntryReaders() = delete;

    static constexpr qint64 MaxImageFileSize = 64LL * 1024 * 1024;
    static constexpr int MaxImageAllocationMb = 256;
    static constexpr qint64 MaxSvgFileSize = 8LL * 1024 * 1024;
    static constexpr qint64 MaxFontFileSize = 32LL * 1024 * 1024;

    // A picture entry (an icon, a frame, a background).
    static QImage ReadImage(const IO::WFile& entry);
    // An SVG entry drawn at size (its own size when size is empty), 32-bit
    // premultiplied ARGB on transparency.
    static QImage RenderSvg(const IO::WFile& entry, QSize size = {});
    // A font entry, read without registering it anywhere.
    static QRawFont ReadFont(const IO::WFile& entry);
    // Registers a font entry with the application's fonts; yields its family
    // names.
    static QStringList AddFont(const IO::WFile& entry);

    // Reads the entry `name` with the reader its file name's suffix calls for
    // (an SVG shape, a font, else a picture), so that an entry nobody could
    // read safely never leaves the shop. Throws PackageFormatException naming
    // the entry.
    static void Check(const IO::WFile& entry, const QString& name);
};

} // namespace Quorbel::Shop
