#include "shop/packages/PackageHead.h"

#include "shop/packages/PackageEntryName.h"
#include "shop/packages/PackageFormatException.h"

#include <QStringDecoder>

#include <algorithm>

#include <cstdint>
#include <limits>

namespace Quorbel::Shop {
namespace {

// The first line holds at most a sign and ten digits, plus white space.
constexpr qint64 MaxFirstLine = 32;

[[noreturn]] void Fail(const QString& message) { throw PackageFormatException(message); }

std::int32_t ReadField(const QString& field, const char* what, bool emptyIsZero)
{
    const QString text = field.trimmed();
    if (text.isEmpty() && emptyIsZero)
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        Fail(QStringLiteral("Package entry %1 is not a 32-bit integer: \"%2\"").arg(QLatin1String(what), field));
    if (value < 0)
        Fail(QStringLiteral("Package entry %1 is negative: %2").arg(QLatin1String(what)).arg(value));
    return value;
}

} // namespace

std::optional<HeaderInfo> PackageHead::Parse(QIODevice& stream)
{
    const qint64 fileSize = stream.size();
    if (fileSize <= 0)
        Fail(QStringLiteral("Package file is empty"));
    if (!stream.seek(0))
        Fail(QStringLiteral("Package file cannot be read"));
    const QByteArray head = stream.read(std::min(fileSize, MaxFirstLine));
    if (head.startsWith("\xEF\xBB\xBF"))
        Fail(QStringLiteral("Package head begins with a byte-order mark"));

    qsizetype lineEnd = 0;
    while (lineEnd < head.size() && head[lineEnd] != '\r' && head[lineEnd] != '\n')
        ++lineEnd;
    bool isNumber = false;
    const int metaSize = head.left(lineEnd).trimmed().toInt(&isNumber);
    if (!isNumber || metaSize == -1)
        return std::nullopt;
    if (head.mid(lineEnd, 2) != "\r\n")
        Fail(QStringLiteral("Package head line must end with CR LF"));
    if (metaSize <= 0)
        Fail(QStringLiteral("Package meta size %1 is not allowed").arg(metaSize));

    const qint64 metaStart = lineEnd + 2;
    const qint64 dataStart = metaStart + metaSize;
    if (dataStart > fileSize)
        Fail(QStringLiteral("Package header runs past the end of the file"));
    if (!stream.seek(metaStart))
        Fail(QStringLiteral("Package file cannot be read"));
    const QByteArray metaBytes = stream.read(metaSize);
    if (metaBytes.size() != metaSize)
        Fail(QStringLiteral("Package header cannot be read whole"));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString meta = utf8.decode(metaBytes);
    if (utf8.hasError())
        Fail(QStringLiteral("Package header is not UTF-8 text"));

    const QStringList fields = meta.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() % 3 != 0)
        Fail(FieldCountMessage);

    HeaderInfo info;
    info.fileStartPos = dataStart;
    const qint64 dataLength = fileSize - dataStart;
    info.metaItems.reserve(fields.size() / 3);
    for (qsizetype i = 0; i < fields.size(); i += 3) {
        MetaItm item;
        item.start = ReadField(fields[i], "start", true);
        item.size = ReadField(fields[i + 1], "size", false);
        item.name = fields[i + 2];
        PackageEntryName::Check(item.name);
        if (static_cast<qint64>(item.start) + item.size > dataLength)
            Fail(QStringLiteral("Package entry \"%1\" runs past the end of the file").arg(item.name));
        info.metaItems.append(std::move(item));
    }
    return info;
}

} // namespace Quorbel::Shop
