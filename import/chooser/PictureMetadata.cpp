/*
 * Reads and sets single EXIF fields of a picture held in memory, through Exiv2. Both readers go
 * through ReadField and both writers through WriteField; each call parses its bytes afresh with
 * OpenWithMetadata, so no state is shared between calls. An Exiv2 failure while reading becomes
 * none, while one during writing becomes an exception, so a caller that saves does not get bytes
 * back without the field.
 */
#include "import/chooser/PictureMetadata.h"

// The library's headers still name std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <functional>
#include <stdexcept>

namespace Quorbel::Controls {

namespace {

const char* const DateTimeOriginalKey = "Exif.Photo.DateTimeOriginal";
const char* const OrientationKey = "Exif.Image.Orientation";

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using ImagePtr = Exiv2::Image::AutoPtr;
#pragma GCC diagnostic pop

ImagePtr OpenWithMetadata(const QByteArray& bytes)
{
    // Exiv2 reads straight from the memory of bytes and copies it only on a write, so bytes must
    // outlive the image returned.
    ImagePtr image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()),
                                               static_cast<long>(bytes.size()));
    if (!image.get())
        throw Exiv2::Error(Exiv2::kerDataSourceOpenFailed);
    // The EXIF set stays empty until this call; a write without it would lose the picture's other
    // fields.
    image->readMetadata();
    return image;
}

// Reads one field, or none for a missing field or unreadable bytes.
template<typename Value>
std::optional<Value> ReadField(const QByteArray& bytes, const char* key, Value (*convert)(const Exiv2::Exifdatum&))
{
    if (bytes.isEmpty())
        return std::nullopt;
    try {
        const ImagePtr image = OpenWithMetadata(bytes);
        const Exiv2::ExifData& exif = image->exifData();
        const auto field = exif.findKey(Exiv2::ExifKey(key));
        // A field can be present with no values, which leaves convert nothing to read.
        if (field == exif.end() || field->count() == 0)
            return std::nullopt;
        return convert(*field);
    } catch (const Exiv2::AnyError&) {
        return std::nullopt;
    }
}

QByteArray WriteField(const QByteArray& bytes, const std::function<void(Exiv2::ExifData&)>& change)
{
    try {
        const ImagePtr image = OpenWithMetadata(bytes);
        // setExifData replaces the whole set, so the change is made on a copy of the existing
        // fields.
        Exiv2::ExifData exif = image->exifData();
        change(exif);
        image->setExifData(exif);
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        // The read starts at the current position, so it is set back to the start to get the whole
        // picture.
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf written = io.read(static_cast<long>(io.size()));
        return QByteArray(reinterpret_cast<const char*>(written.pData_), static_cast<qsizetype>(written.size_));
    } catch (const Exiv2::AnyError& error) {
        throw std::runtime_error(std::string("the picture's EXIF fields cannot be written: ") + error.what());
    }
}

} // namespace

std::optional<QString> PictureMetadata::ReadDateTimeOriginal(const QByteArray& bytes)
{
    return ReadField<QString>(bytes, DateTimeOriginalKey, [](const Exiv2::Exifdatum& field) {
        // An ASCII field ends with its NUL, which is no part of the text.
        QString text = QString::fromUtf8(field.toString());
        // Every trailing NUL goes, not just one: "photo" followed by two NULs gives "photo".
        while (text.endsWith(QChar(u'\0')))
            text.chop(1);
        return text;
    });
}

std::optional<int> PictureMetadata::ReadOrientation(const QByteArray& bytes)
{
    return ReadField<int>(bytes, OrientationKey,
                          [](const Exiv2::Exifdatum& field) { return static_cast<int>(field.toLong()); });
}

QByteArray PictureMetadata::WithDateTimeOriginal(const QByteArray& bytes, const QString& text)
{
    return WriteField(bytes, [&text](Exiv2::ExifData& exif) {
        exif[DateTimeOriginalKey] = std::string(text.toUtf8().constData());
    });
}

QByteArray PictureMetadata::WithOrientation(const QByteArray& bytes, int value)
{
    // Exiv2 takes the stored type from the C++ type assigned; the cast makes it the 16-bit
    // unsigned field EXIF defines for orientation.
    return WriteField(bytes,
                      [value](Exiv2::ExifData& exif) { exif[OrientationKey] = static_cast<std::uint16_t>(value); });
}

} // namespace Quorbel::Controls
