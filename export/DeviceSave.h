#pragma once

#include "core/files/WFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <QCoro/QCoroTask>

#include <vector>

namespace Quorbel {

// One file type the save dialog offers: its name and its one extension.
struct SaveFileType {
    QString DisplayName;
    QString Extension; // with its dot: ".jpeg"

    bool operator==(const SaveFileType&) const = default;
};

// The pieces of saving a finished picture to the device: what the dialog
// offers, the name it suggests, the origin record a JPEG carries, the bytes
// of the file and the write itself. The picture the popup shows is only
// read: every format is encoded from its pixels into memory, then written
// under a temporary name that replaces the chosen file only once it is
// complete.
class DeviceSave {
public:
    DeviceSave() = delete;

    // JPEG, PNG, BMP for a photo; PNG first for a sticker. JPEG is ".jpeg".
    static std::vector<SaveFileType> FileTypes(bool isSticker);
    // "yyyy-dd-MM-HH-mm-ss": the day before the month.
    static QString SuggestedFileName(const QDateTime& localTime);
    // "yyyy-dd-M--HH-mm-ss": the name the share popup of a community photo
    // suggests, so the two kinds of saved picture sort apart.
    static QString BrowsedPhotoFileName(const QDateTime& localTime);
    // Empty without origin sources; else the sources, a line feed and
    // "sticker" or "photo".
    static QString OriginRecordText(const IO::WFile& source);

    // Where the picked path is saved and as what: its own extension when it
    // is one of the offered ones (any letter case; ".jpg" counts as JPEG),
    // else the type chosen in the dialog, whose extension is then appended.
    struct Target {
        QString Path;
        QString Extension; // ".jpeg", ".png" or ".bmp"
    };
    static Target ResolveTarget(const QString& pickedPath, const QString& chosenExtension);

    // The file's bytes. JPEG and BMP keep no transparency, so they are laid
    // over white; PNG keeps it. A JPEG carries originRecord in its date-taken
    // field; when that field cannot be written it is saved without it.
    // Throws std::runtime_error when the picture cannot be encoded.
    static QByteArray Encode(const QImage& picture, const QString& extension, const QString& originRecord);
    // Replaces the file at path with bytes, or leaves it as it was and throws
    // std::runtime_error saying why, in the user's words where it is a full
    // or read-only disk.
    static void WriteFile(const QString& path, const QByteArray& bytes);

    // The bytes of a picture file; one that cannot be read is as unusable as
    // one that does not decode (ImageDecodeException).
    static QByteArray ReadPicture(const QString& path);
    // The picture of the file, decoded on a worker.
    static QCoro::Task<QImage> DecodeAsync(IO::WFile file);
    // Decodes the picture of source on a worker and writes it to the picked
    // path as the type ResolveTarget gives, a JPEG with the origin record of
    // source. The source file is only read. Fails with std::runtime_error
    // saying why (ImageDecodeException for a picture that does not decode).
    static QCoro::Task<void> SaveAsync(IO::WFile source, QString pickedPath, QString chosenExtension);

    // The first word of "saved_to_sd" ("Saved" in English).
    static QString SavedMessage();
};

} // namespace Quorbel
