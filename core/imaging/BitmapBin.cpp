#include "core/imaging/BitmapBin.h"

#include "core/async/FireAndForget.h"
#include "core/diagnostics/DebugHelper.h"
#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"
#include "core/imaging/ImageEncoder.h"
#include "core/imaging/PictureFiles.h"

#include <QCoreApplication>
#include <QIODevice>

#include <stdexcept>

// Decoding, encoding and saving. Rescaling and the pixel operations are in
// BitmapBinPixels.cpp. The public operations are coroutines themselves, so
// that a wrong bitmap fails the returned task instead of throwing at the call.
namespace Quorbel::Imaging {

namespace {

enum class Container { Png, Jpeg };

QByteArray Encode(QImage picture, Container container)
{
    return container == Container::Png ? ImageEncoder::EncodePng(std::move(picture))
                                       : ImageEncoder::EncodeJpeg(std::move(picture));
}

// The pixels an encoder gets: a copy taken now, so that the bitmap may
// change while the pool encodes.
QImage PixelsOf(const std::shared_ptr<BitmapSource>& bmp)
{
    const auto writeable = std::dynamic_pointer_cast<WriteableBitmap>(bmp);
    if (!writeable)
        throw std::invalid_argument(BitmapBin::WriteableBitmapRequired.toStdString());
    return writeable->Picture().copy();
}

QImage PixelsOf(const std::shared_ptr<RenderTargetBitmap>& bmp)
{
    if (!bmp)
        throw std::invalid_argument("bmp: no rendered bitmap");
    return bmp->Picture().copy();
}

QCoro::Task<void> WriteToStreamAsync(QImage picture, Container container, QIODevice& stream)
{
    auto encoding = IO::Detail::RunOnPoolAsync(
        [picture = std::move(picture), container]() mutable { return Encode(std::move(picture), container); });
    const QByteArray bytes = co_await encoding;
    if (stream.write(bytes) != bytes.size())
        throw IO::IOException(QStringLiteral("Cannot write the picture to the stream: %1").arg(stream.errorString()),
                              {});
}

QCoro::Task<void> SaveToFileAsync(QImage picture, Container container, IO::WFile file)
{
    const QString path = Detail::WritablePath(file);
    auto saving = IO::Detail::RunOnPoolAsync([picture = std::move(picture), container, path]() mutable {
        Detail::ReplaceFile(path, Encode(std::move(picture), container));
    });
    co_await saving;
}

template <class Bitmap>
QCoro::Task<std::shared_ptr<Bitmap>> DecodeInto(std::shared_ptr<Bitmap> bitmap, IO::WFile file)
{
    if (file.FilePath().isNull())
        co_return std::shared_ptr<Bitmap>();
    QString failure;
    try {
        const std::unique_ptr<QIODevice> stream =
            co_await file.OpenAsRandomStreamAsync(IO::FileMode::Open, IO::FileAccess::Read);
        auto decoding = bitmap->SetSourceAsync(*stream);
        co_await decoding;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    if (failure.isNull())
        co_return bitmap;
    DebugHelper::Log(QStringLiteral("BitmapBin: no picture from %1: %2").arg(file.FilePath(), failure));
    co_return std::shared_ptr<Bitmap>();
}

QCoro::Task<void> DecodeInBackground(std::shared_ptr<BitmapImage> bitmap, IO::WFile file)
{
    auto decoding = DecodeInto(std::move(bitmap), std::move(file));
    co_await decoding;
}

} // namespace

// The stream is closed once the decode has finished in both forms: nothing
// needs it afterwards.
QCoro::Task<std::shared_ptr<BitmapImage>> BitmapBin::OpenAsImageAsync(IO::WFile file)
{
    return OpenAsImageAndDecodeAsync(std::move(file));
}

QCoro::Task<std::shared_ptr<BitmapImage>> BitmapBin::OpenAsImageAndDecodeAsync(IO::WFile file)
{
    return DecodeInto(std::make_shared<BitmapImage>(), std::move(file));
}

QCoro::Task<std::shared_ptr<WriteableBitmap>> BitmapBin::OpenAsWriteableBitmapAndDecodeAsync(IO::WFile file)
{
    return DecodeInto(std::make_shared<WriteableBitmap>(1, 1), std::move(file));
}

std::shared_ptr<BitmapImage> BitmapBin::OpenAsImage(IO::WFile file)
{
    if (file.FilePath().isNull())
        return nullptr;
    auto bitmap = std::make_shared<BitmapImage>();
    // Not awaited: the routine ends on its own, and a failure only leaves the
    // bitmap empty. It starts on the next turn of the event loop: a small
    // picture could otherwise be decoded before this returns, and a caller
    // connecting to Changed afterwards would never hear of it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [bitmap, file = std::move(file)]() mutable { FireAndForget(DecodeInBackground(bitmap, std::move(file))); },
        Qt::QueuedConnection);
    return bitmap;
}

QCoro::Task<void> BitmapBin::WriteToStreamAsPngAsync(std::shared_ptr<BitmapSource> bmp, QIODevice& stream)
{
    auto work = WriteToStreamAsync(PixelsOf(bmp), Container::Png, stream);
    co_await work;
}

QCoro::Task<void> BitmapBin::WriteToStreamAsPngAsync(std::shared_ptr<RenderTargetBitmap> bmp, QIODevice& stream)
{
    auto work = WriteToStreamAsync(PixelsOf(bmp), Container::Png, stream);
    co_await work;
}

QCoro::Task<void> BitmapBin::WriteToStreamAsJpegAsync(std::shared_ptr<BitmapSource> bmp, QIODevice& stream)
{
    auto work = WriteToStreamAsync(PixelsOf(bmp), Container::Jpeg, stream);
    co_await work;
}

// JPEG keeps no alpha, so declaring it ignored changes nothing.
QCoro::Task<void> BitmapBin::SaveAsJpegAsync(std::shared_ptr<BitmapSource> bmp, QIODevice& stream)
{
    return WriteToStreamAsJpegAsync(std::move(bmp), stream);
}

QCoro::Task<void> BitmapBin::SaveToFileAsPngAsync(std::shared_ptr<BitmapSource> bmp, IO::WFile file)
{
    auto work = SaveToFileAsync(PixelsOf(bmp), Container::Png, std::move(file));
    co_await work;
}

QCoro::Task<void> BitmapBin::SaveToFileAsPngAsync(std::shared_ptr<RenderTargetBitmap> bmp, IO::WFile file)
{
    auto work = SaveToFileAsync(PixelsOf(bmp), Container::Png, std::move(file));
    co_await work;
}

QCoro::Task<IO::WFile> BitmapBin::SaveToTempFileAsPngAsync(std::shared_ptr<BitmapSource> bmp)
{
    const IO::WFile file = IO::TempStream::GenerateTempFile();
    auto saving = SaveToFileAsPngAsync(std::move(bmp), file);
    co_await saving;
    co_return file;
}

QCoro::Task<IO::WFile> BitmapBin::SaveToTempFileAsPngAsync(std::shared_ptr<RenderTargetBitmap> bmp)
{
    const IO::WFile file = IO::TempStream::GenerateTempFile();
    auto saving = SaveToFileAsPngAsync(std::move(bmp), file);
    co_await saving;
    co_return file;
}

QCoro::Task<IO::WFile> BitmapBin::SaveToTempFileAsJpegAsync(std::shared_ptr<BitmapSource> bmp)
{
    QImage picture = PixelsOf(bmp);
    const IO::WFile file = IO::TempStream::GenerateTempFile();
    auto saving = SaveToFileAsync(std::move(picture), Container::Jpeg, file);
    co_await saving;
    co_return file;
}

} // namespace Quorbel::Imaging
