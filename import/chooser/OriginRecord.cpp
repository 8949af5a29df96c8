/*
 * Converts an origin record to and from two lines of text, the sources first and then the sticker
 * or photo word, stored as UTF-8.
 */
#include "import/chooser/OriginRecord.h"

#include <QDateTime>
#include <QStringDecoder>

namespace Quorbel::Controls {

QString OriginRecord::ToText() const
{
    return OriginSources + u'\n' + (IsSticker ? Sticker : Photo);
}

QByteArray OriginRecord::ToBytes() const
{
    return ToText().toUtf8();
}

std::optional<OriginRecord> OriginRecord::FromText(const QString& text)
{
    if (!text.contains(u'\n'))
        return std::nullopt;
    const QStringList lines = text.split(u'\n');
    OriginRecord record;
    record.OriginSources = lines.at(0);
    // Just an exact match makes a sticker; other words read as a photo, and lines after the second
    // are ignored.
    record.IsSticker = lines.at(1) == Sticker;
    return record;
}

QString OriginRecord::DecodeStored(const QByteArray& bytes)
{
    // A byte-order mark decides the encoding; bytes without one are read as UTF-8.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    // The decoder drops the byte-order mark itself.
    return decoder.decode(bytes);
}

std::optional<OriginRecord> OriginRecord::FromDateTimeOriginal(const QString& text)
{
    // A valid date such as "2020:01:31 10:20:30" is an ordinary capture time, not a record.
    if (QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss")).isValid())
        return std::nullopt;
    return FromText(text);
}

} // namespace Quorbel::Controls
