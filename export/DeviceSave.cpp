/*
 * Turns a picture file into a saved JPEG, PNG or BMP. SaveAsync settles the target path, the type
 * and the origin record first; a pool job then reads, decodes, encodes and writes, and its
 * exceptions reach the awaiting caller. The extension from ResolveTarget selects the encoder, so
 * it has to be one of the three declared here. Encoding ends before WriteFile touches the target,
 * so a picture that cannot be encoded leaves an existing file alone.
 */
#include "export/DeviceSave.h"

#include "platform/desktop/FileModes.h"
#include "core/files/RunOnPool.h"
#include "core/files/WholeFile.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"
#include "core/imaging/ImageEncoder.h"
#include "import/chooser/PictureMetadata.h"
#include "texts/AppResources.h"
#include "texts/TextPlaceholders.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <stdexcept>

namespace Quorbel {

namespace {

const SaveFileType Jpeg{QStringLiteral("JPEG"), QStringLiteral(".jpeg")};
const SaveFileType Png{QStringLiteral("PNG"), QStringLiteral(".png")};
const SaveFileType Bmp{QStringLiteral("BMP"), QStringLiteral(".bmp")};

QImage OverWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    // A new image does not take the resolution of the source, so it is copied by hand.
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    // New pixels are uninitialised, so the fill has to come before the drawing. A half-transparent
    // black pixel then ends as mid grey.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

QByteArray EncodeBmp(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture))
        throw std::runtime_error(writer.errorString().toStdString());
    return bytes;
}

} // namespace

std::vector<SaveFileType> DeviceSave::FileTypes(bool isSticker)
{
    if (isSticker)
        return {Png, Jpeg, Bmp};
    return {Jpeg, Png, Bmp};
}

QString DeviceSave::SuggestedFileName(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("yyyy-dd-MM-HH-mm-ss"));
}

QString DeviceSave::BrowsedPhotoFileName(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("yyyy-dd-M--HH-mm-ss"));
}

QString DeviceSave::OriginRecordText(const IO::WFile& source)
{
    // A null OriginSources counts as none. With sources "abc" a photo gives "abc", a line feed and
    // "photo".
    if (source.OriginSources.isNull())
        return QString(QLatin1String(""));
    return source.OriginSources + QLatin1Char('\n')
           + (source.IsSticker ? QStringLiteral("sticker") : QStringLiteral("photo"));
}

DeviceSave::Target DeviceSave::ResolveTarget(const QString& pickedPath, const QString& chosenExtension)
{
    // The suffix is what follows the last dot: "trip.v2" with ".png" chosen becomes "trip.v2.png",
    // while "trip.JPG" keeps its path and is encoded as JPEG.
    const QString suffix = QFileInfo(pickedPath).suffix().toLower();
    if (suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg"))
        return {pickedPath, Jpeg.Extension};
    if (suffix == QLatin1String("png"))
        return {pickedPath, Png.Extension};
    if (suffix == QLatin1String("bmp"))
        return {pickedPath, Bmp.Extension};
    return {pickedPath + chosenExtension, chosenExtension};
}

QByteArray DeviceSave::Encode(const QImage& picture, const QString& extension, const QString& originRecord)
{
    if (picture.isNull())
        throw std::runtime_error("there is no picture to save");
    // The comparison is case-sensitive; ResolveTarget hands over the declared lower-case
    // extensions for the types it recognises.
    if (extension == Png.Extension)
        return Imaging::ImageEncoder::EncodePng(picture);
    if (extension == Bmp.Extension)
        return EncodeBmp(OverWhite(picture));
    if (extension != Jpeg.Extension)
        throw std::runtime_error("unknown file type " + extension.toStdString());
    const QByteArray jpeg = Imaging::ImageEncoder::EncodeJpeg(OverWhite(picture));
    try {
        return Controls::PictureMetadata::WithDateTimeOriginal(jpeg, originRecord);
    } catch (const std::exception&) {
        return jpeg; // the picture matters more than its origin record
    }
}

void DeviceSave::WriteFile(const QString& path, const QByteArray& bytes)
{
    // The program writes privately (FileModes); a picture saved into the
    // user's own places is the user's, readable as the user's umask asks.
    // One written over keeps its permissions.
    const bool fresh = !QFileInfo::exists(path);
    // The existence check has to precede this write: afterwards the file is there either way, and
    // one written over could not be told from a new one.
    const IO::WriteOutcome written = IO::WholeFile::Write(path, bytes);
    const QString name = QFileInfo(path).fileName();
    switch (written.failure) {
    case IO::WriteFailure::None:
        if (fresh)
            QFile::setPermissions(path, Platform::FileModes::UserFilePermissions());
        return;
    case IO::WriteFailure::DiskFull:
        throw std::runtime_error(AppResources::msg_disk_full_not_saved().replace(QLatin1String("%s"), name).toStdString());
    case IO::WriteFailure::ReadOnly:
        throw std::runtime_error(AppResources::msg_read_only_not_saved().replace(QLatin1String("%s"), name).toStdString());
    case IO::WriteFailure::Other:
        break;
    }
    // The system's words say why; the sentence around them is the user's language.
    throw std::runtime_error(TextPlaceholders::Fill(AppResources::msg_not_saved_reason(),
                                                    {{u"%1$s", name}, {u"%2$s", written.reason}})
                                 .toStdString());
}

QByteArray DeviceSave::ReadPicture(const QString& path)
{
    QFile file(path);
    // Both places are filled by one arg call, so a file name that itself contains "%2" is not
    // filled a second time.
    if (!file.open(QIODevice::ReadOnly))
        throw Imaging::ImageDecodeException(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
    return file.readAll();
}

QCoro::Task<QImage> DeviceSave::DecodeAsync(IO::WFile file)
{
    // The worker gets the path alone, so it shares nothing with the coroutine's WFile.
    const QString path = file.FileFullPath();
    auto decoding = IO::Detail::RunOnPoolAsync([path] { return Imaging::ImageDecoder::Decode(ReadPicture(path)); });
    co_return co_await decoding;
}

QCoro::Task<void> DeviceSave::SaveAsync(IO::WFile source, QString pickedPath, QString chosenExtension)
{
    const Target target = ResolveTarget(pickedPath, chosenExtension);
    const QString record = OriginRecordText(source);
    // Path, target and record are copied into the job, which runs on another thread and needs
    // nothing from the caller.
    const QString sourcePath = source.FileFullPath();
    auto saving = IO::Detail::RunOnPoolAsync([sourcePath, target, record] {
        const QImage picture = Imaging::ImageDecoder::Decode(ReadPicture(sourcePath));
        WriteFile(target.Path, Encode(picture, target.Extension, record));
    });
    co_await saving;
}

QString DeviceSave::SavedMessage()
{
    const QString text = AppResources::saved_to_sd();
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    // "Saved to album" would give "Saved"; a text without a space is shown whole.
    return space < 0 ? text : text.left(space);
}

} // namespace Quorbel
