#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quorbel::Controls {

// Where a picture came from and what it is: its origin sources (the ids of
// the shared editable photos it was made from, each followed by ","), a line
// feed, then "photo" or "sticker". Kept beside each recent picture and in the
// date-taken EXIF field of the JPEG files the program saves.
struct OriginRecord {
    QString OriginSources;
    bool IsSticker = false;

    static inline const QString Photo = QStringLiteral("photo");
    static inline const QString Sticker = QStringLiteral("sticker");

    QString ToText() const;
    // The record as it is stored: UTF-8, no byte-order mark.
    QByteArray ToBytes() const;

    // The record in a text with a line feed: the first line is the origin
    // sources, a second line "sticker" makes a sticker. A text without a line
    // feed is no record (none).
    static std::optional<OriginRecord> FromText(const QString& text);
    // Stored bytes: UTF-8, or UTF-16 (either byte order) after its
    // byte-order mark, or UTF-8 after its mark.
    static QString DecodeStored(const QByteArray& bytes);
    // The date-taken field of a picture: a genuine camera date
    // ("yyyy:MM:dd HH:mm:ss") or a text without a line feed is no record.
    static std::optional<OriginRecord> FromDateTimeOriginal(const QString& text);
};

} // namespace Quorbel::Controls
