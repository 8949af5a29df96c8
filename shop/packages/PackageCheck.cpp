/*
 * Samples a package for damage: the head is parsed first, then entries are compared with the
 * signatures their suffixes call for. The reads jump to absolute positions, so the stream must be
 * seekable, and its position is left wherever the last read ended. The first mismatch ends the
 * check with an exception.
 */
#include "shop/packages/PackageCheck.h"

#include "shop/packages/PackageEntryName.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/PackageHead.h"

#include <QFileInfo>

namespace Quorbel::Shop {
namespace {

// Enough to pass a byte-order mark and the white space before a text's
// first sign.
constexpr qint64 LeadLength = 64;

const QByteArray PngStart("\x89PNG\r\n\x1a\n", 8);
// The closing chunk's type and its fixed CRC.
const QByteArray PngEnd("IEND\xae\x42\x60\x82", 8);

// Near the end of the stream this may return fewer bytes than asked for; a signature compared with
// too short a piece does not match.
QByteArray ReadAt(QIODevice& stream, qint64 position, qint64 length)
{
    if (!stream.seek(position))
        throw PackageFormatException(QStringLiteral("Package file cannot be read"));
    return stream.read(length);
}

// The first sign of a text, past a byte-order mark and white space.
char FirstSign(QByteArray lead)
{
    if (lead.startsWith("\xEF\xBB\xBF"))
        lead.remove(0, 3);
    // A lead of nothing but white space yields NUL, which matches none of the signs the callers
    // expect.
    const QByteArray trimmed = lead.trimmed();
    return trimmed.isEmpty() ? '\0' : trimmed.front();
}

bool StartsRight(const QString& suffix, const QByteArray& lead)
{
    if (suffix == u"png")
        return lead.startsWith(PngStart);
    if (suffix == u"jpg" || suffix == u"jpeg")
        return lead.startsWith("\xFF\xD8\xFF");
    if (suffix == u"gif")
        return lead.startsWith("GIF8");
    // A RIFF file has a four-byte length between its tag and its form type, hence the second
    // comparison at offset 8.
    if (suffix == u"webp")
        return lead.startsWith("RIFF") && lead.mid(8, 4) == "WEBP";
    if (suffix == u"svg")
        return FirstSign(lead) == '<';
    if (suffix == u"json") {
        const char sign = FirstSign(lead);
        return sign == '{' || sign == '[';
    }
    // The first pattern needs its length spelled out: it begins with a NUL, so without the length
    // the array would be empty and would match any lead.
    if (suffix == u"ttf" || suffix == u"otf")
        return lead.startsWith(QByteArray("\0\1\0\0", 4)) || lead.startsWith("OTTO") || lead.startsWith("true") ||
               lead.startsWith("ttcf");
    return true;
}

} // namespace

void PackageCheck::Check(QIODevice& stream)
{
    const std::optional<HeaderInfo> head = PackageHead::Parse(stream);
    if (!head)
        return;
    for (const MetaItm& item : head->metaItems) {
        // An empty entry has no bytes to compare, so it passes whatever its suffix.
        if (item.size == 0)
            continue;
        // Taken from the bare file name, so a dot in a folder does not count: "icons.png/readme"
        // has no suffix.
        const QString suffix = QFileInfo(PackageEntryName::ToFileName(item.name)).suffix().toLower();
        const qint64 start = head->fileStartPos + item.start;
        // Bounded by the entry's own size, so that a 10-byte entry is judged by its 10 bytes and
        // not by those of its neighbour.
        if (!StartsRight(suffix, ReadAt(stream, start, std::min<qint64>(LeadLength, item.size))))
            throw PackageFormatException(QStringLiteral("Package entry \"%1\" is damaged: it does not begin as a %2 file")
                                             .arg(item.name, suffix));
        // The size test keeps the read from beginning before the entry. With start 1000 and size
        // 500, the bytes compared are 1492 to 1499.
        if (suffix == u"png" && (item.size < PngEnd.size() ||
                                 ReadAt(stream, start + item.size - PngEnd.size(), PngEnd.size()) != PngEnd))
            throw PackageFormatException(QStringLiteral("Package entry \"%1\" is damaged: it does not end as a png file")
                                             .arg(item.name));
    }
}

} // namespace Quorbel::Shop
