/*
 * Turns a failure to open or decode a picture into a text for the user. For picks the message by
 * exception type, and both checks go through it: ProblemOnDisk asks the file system alone, while
 * ProblemOf also reads and test-decodes the file on a pool thread. From either check an empty
 * string means that no problem was found. CheckOnDisk throws exception types that For tells apart,
 * so a new kind of refusal there needs its own branch in For, or it gets the general message.
 */
#include "foundation/pictures/PictureFailureText.h"

#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"
#include "foundation/helpers/DataSizeText.h"
#include "texts/AppResources.h"

#include <QFile>
#include <QFileInfo>

namespace Quorbel {

namespace {

// Puts in the file name without its folder. The text is taken by value because replace changes it
// in place.
QString Named(QString text, const QString& path)
{
    return text.replace(QLatin1String("%s"), QFileInfo(path).fileName());
}

QString FaultText(const Imaging::ImageDecodeException& error, const QString& path)
{
    using Imaging::PictureFault;
    const QString name = QFileInfo(path).fileName();
    // Messages with two values use numbered placeholders, so a translation may put them in either
    // order.
    switch (error.fault()) {
    case PictureFault::Empty:
        return Named(AppResources::picture_is_empty(), path);
    case PictureFault::NotAPicture:
        return Named(AppResources::picture_not_a_picture(), path);
    case PictureFault::FormatNotRead:
        return AppResources::picture_format_not_read()
            .replace(QLatin1String("%1$s"), name)
            .replace(QLatin1String("%2$s"), QString::fromLatin1(error.format()));
    case PictureFault::TooLarge:
        return AppResources::picture_too_large()
            .replace(QLatin1String("%1$s"), name)
            .replace(QLatin1String("%2$s"), QStringLiteral("%1 × %2").arg(error.size().width()).arg(error.size().height()));
    case PictureFault::CutShort:
        return PictureFailureText::CutShortNote();
    case PictureFault::OutOfMemory:
        return Named(AppResources::picture_out_of_memory(), path);
    // Leaves the switch for the closing return, which also serves any fault value not listed here.
    case PictureFault::Damaged:
        break;
    }
    return Named(AppResources::picture_damaged(), path);
}

// What the file system alone says against opening path as a picture, thrown
// as the exception For names. Nothing is opened: a pipe would wait for a
// writer, and a file larger than a picture may take would only be read to be
// refused.
void CheckOnDisk(const QString& path)
{
    const QFileInfo info(path);
    // Existence is asked first because isDir and isFile are both false for a missing path.
    // QFileInfo follows symbolic links, so a link whose target is gone counts as not found.
    if (path.isEmpty() || !info.exists())
        throw IO::FileNotFoundException(path);
    // Must come before the isFile test, which a folder fails too; it would then be reported as not
    // a regular file.
    if (info.isDir())
        throw IO::NotAFileException(path);
    if (!info.isFile())
        throw IO::NotARegularFileException(path);
    // A file of exactly the maximum size passes.
    if (info.size() > Imaging::ImageDecoder::MaxFileSize())
        throw IO::FileTooLargeException(path, info.size());
}

} // namespace

QString PictureFailureText::CutShortNote()
{
    return AppResources::picture_cut_short();
}

QString PictureFailureText::ReducedForEditingNote(QSize original, QSize edited)
{
    const auto pixels = [](QSize size) { return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()); };
    return AppResources::picture_reduced_for_editing()
        .replace(QLatin1String("%1$s"), pixels(original))
        .replace(QLatin1String("%2$s"), pixels(edited));
}

QString PictureFailureText::For(const std::exception& error, const QString& path)
{
    // dynamic_cast also matches derived types, so an exception type must be tested before any base
    // of it that gets a branch here.
    if (const auto* decoding = dynamic_cast<const Imaging::ImageDecodeException*>(&error))
        return FaultText(*decoding, path);
    if (dynamic_cast<const IO::FileNotFoundException*>(&error) || dynamic_cast<const IO::DirectoryNotFoundException*>(&error))
        return Named(AppResources::picture_not_found(), path);
    if (dynamic_cast<const IO::NotAFileException*>(&error))
        return Named(AppResources::picture_is_folder(), path);
    if (dynamic_cast<const IO::NotARegularFileException*>(&error))
        return Named(AppResources::picture_not_regular_file(), path);
    if (const auto* large = dynamic_cast<const IO::FileTooLargeException*>(&error))
        return AppResources::picture_file_too_large()
            .replace(QLatin1String("%1$s"), QFileInfo(path).fileName())
            .replace(QLatin1String("%2$s"), DataSizeText::Of(large->Size()));
    if (dynamic_cast<const IO::UnauthorizedAccessException*>(&error))
        return Named(AppResources::picture_not_readable(), path);
    // Whatever has no branch above, such as std::bad_alloc, gets the general message.
    return AppResources::error_message_something_wrong();
}

QString PictureFailureText::ProblemOnDisk(const QString& path)
{
    try {
        // The exception serves only to choose the text; it does not leave this method.
        CheckOnDisk(path);
    } catch (const std::exception& error) {
        return For(error, path);
    }
    return {};
}

QCoro::Task<QString> PictureFailureText::ProblemOf(QString path)
{
    // Only the reading and the header are the pool's; the texts are the UI
    // thread's.
    // A task cannot carry an exception_ptr as its value.
    struct Outcome {
        // Null means success, which is what the empty return at the end of the worker produces.
        std::exception_ptr error;
    };
    // The path is captured by copy, so the worker shares no string object with the coroutine.
    auto checking = IO::Detail::RunOnPoolAsync([path]() -> Outcome {
        try {
            CheckOnDisk(path);
            QFile file(path);
            // Any failure to open counts as denied access, so For answers with the "not readable"
            // text whatever the cause was.
            if (!file.open(QIODevice::ReadOnly))
                throw IO::UnauthorizedAccessException(file.errorString(), path);
            // Decoded small, which a JPEG does at a fraction of a whole
            // decode's time: damage inside the pixel data shows too.
            using Imaging::ImageDecoder;
            // Loads the whole file into memory; the size check in CheckOnDisk comes first and
            // bounds what is normally read here.
            const QByteArray bytes = file.readAll();
            const QSize upright = ImageDecoder::Inspect(bytes, ImageDecoder::Completeness::AsFarAsItGoes);
            // The decoded picture is dropped; only an exception matters. 4000 x 3000 is decoded at
            // 256 x 192, while 10000 x 10 would scale to a height of 0, which expandedTo raises to
            // 1.
            ImageDecoder::DecodeScaled(bytes, upright.scaled(256, 256, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                                       ImageDecoder::Completeness::AsFarAsItGoes);
            return {};
        } catch (...) {
            return {std::current_exception()};
        }
    });
    const std::exception_ptr problem = (co_await checking).error;
    if (!problem)
        co_return QString();
    // Rethrowing restores the exception's real type, which the casts in For depend on.
    try {
        std::rethrow_exception(problem);
    } catch (const std::exception& error) {
        co_return For(error, path);
    }
    co_return AppResources::error_message_something_wrong();
}

} // namespace Quorbel
