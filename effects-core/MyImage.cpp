/*
 * Keeps a picture's bytes in step with its size and turns such bytes into PNG. The constructors
 * and the encoder measure with one formula, so a mismatch throws before any byte reaches QImage.
 * Stream and file output both await the same pool-run encoding and write only after it resumes,
 * with the whole PNG in memory.
 */
#include "effects-core/MyImage.h"

#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"
#include "core/imaging/ImageEncoder.h"
#include "core/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

namespace {

std::string SizeText(int32_t width, int32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

void CheckLength(std::size_t length, int32_t width, int32_t height)
{
    if (length != MyImage::ByteLength(width, height)) {
        throw std::invalid_argument("a pixel buffer of " + std::to_string(length) + " bytes does not hold a " +
                                    SizeText(width, height) + " picture");
    }
}

}  // namespace

uint64_t MyImage::ByteLength(int32_t width, int32_t height)
{
    // Negative sides are refused before the casts, which would turn -1 into a huge unsigned
    // number. A zero side passes and gives 0; 3 x 2 gives 24.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("a picture cannot measure " + SizeText(width, height));
    }
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
}

MyImage::MyImage(std::vector<uint8_t> buff, int32_t width, int32_t height)
    : imageBuffer(std::move(buff)), Width(width), Height(height)
{
    // Measures the member, because buff was emptied by the move in the initializer list.
    CheckLength(imageBuffer.size(), width, height);
}

MyImage::MyImage(int32_t width, int32_t height)
    : imageBuffer(static_cast<std::size_t>(ByteLength(width, height)), 0), Width(width), Height(height)
{
}

MyImage MyImage::Clone() const
{
    return MyImage(imageBuffer, Width, Height);
}

QCoro::Task<QByteArray> MyImage::EncodePngAsync(std::span<const uint8_t> buffer) const
{
    CheckLength(buffer.size(), Width, Height);
    // BGRA bytes are Qt's ARGB32 words on a little-endian machine, with
    // straight alpha; the picture only borrows the caller's bytes.
    QImage picture(buffer.data(), Width, Height, Width * 4, QImage::Format_ARGB32);
    // Capturing the QImage by value copies no pixels, so the job reads the caller's bytes
    // directly.
    auto encoding = IO::Detail::RunOnPoolAsync([picture] { return Imaging::ImageEncoder::EncodePng(picture); });
    co_return co_await encoding;
}

QCoro::Task<void> MyImage::WriteToStreamAsPngAsync(std::span<const uint8_t> buffer, QIODevice& stream) const
{
    const QByteArray png = co_await EncodePngAsync(buffer);
    // A short count and the -1 of a failed write both differ from the PNG's size, so either one
    // throws.
    if (stream.write(png) != png.size()) {
        throw IO::IOException(QStringLiteral("Cannot write the picture: %1").arg(stream.errorString()), {});
    }
}

QCoro::Task<void> MyImage::SaveToFileAsPngAsync(std::span<const uint8_t> buffer, IO::WFile file) const
{
    const QString path = file.FileFullPath();
    const QByteArray png = co_await EncodePngAsync(buffer);
    // mkpath also succeeds for a folder that already exists. It comes after the encoding, so a
    // picture that fails to encode creates no folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw IO::IOException(QStringLiteral("Cannot create the folder of %1").arg(path), path);
    }
    if (const IO::WriteOutcome written = IO::WholeFile::Write(path, png); !written.Ok())
        throw IO::IOException(QStringLiteral("Cannot write %1: %2").arg(path, written.reason), path);
}

QCoro::Task<IO::WFile> MyImage::SaveToTempFileAsPixelBufferAsync() const
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    // The span points into this object, so the image has to outlive the task.
    co_await SaveToFileAsPngAsync(imageBuffer, file);
    co_return file;
}

}  // namespace Quorbel::Editor::Effects
