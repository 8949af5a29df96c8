#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quorbel::Controls {

// The two EXIF fields the picture sources read and the save step writes:
// the date-taken text (tag 36867, DateTimeOriginal), where the program keeps
// a picture's origin record, and the orientation (tag 274). Only the metadata
// is parsed; the pixels are never decoded. Thread-safe.
class PictureMetadata {
public:
    PictureMetadata() = delete;

    // The text of tag 36867, or none when the picture has no such field or
    // the bytes are no picture with EXIF.
    static std::optional<QString> ReadDateTimeOriginal(const QByteArray& bytes);
    // The orientation value (1 is upright), or none without the field.
    static std::optional<int> ReadOrientation(const QByteArray& bytes);
    // The picture with tag 36867 set to text (UTF-8), the other fields and
    // the pixels unchanged. Throws std::runtime_error for bytes it cannot
    // write into.
    static QByteArray WithDateTimeOriginal(const QByteArray& bytes, const QString& text);
    // The picture with its orientation field set to value.
    static QByteArray WithOrientation(const QByteArray& bytes, int value);
};

} // namespace Quorbel::Controls
