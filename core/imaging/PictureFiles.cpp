/*
 * Resolves a file to a writable path, replaces a file's content through QSaveFile, and decodes a
 * file on the pool. Failures on the writing side leave as exceptions that carry the path.
 */
#include "core/imaging/PictureFiles.h"

#include "core/files/DiskOperations.h"
#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"
#include "core/files/WholeFile.h"

#include <QSaveFile>

namespace Quorbel::Imaging::Detail {

QString WritablePath(const IO::WFile& file)
{
    const IO::Detail::DiskTarget target = IO::Detail::ResolveTarget(file);
    if (target.readOnly)
        throw IO::UnauthorizedAccessException(QStringLiteral("package files are read-only"), target.path);
    return target.path;
}

void ReplaceFile(const QString& path, const QByteArray& bytes)
{
    // The folder has to exist before the open, since QSaveFile creates its temporary file beside
    // the target.
    IO::Detail::EnsureParentFolder(path);
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        IO::Detail::ThrowOpenFailure(output, path, true);
    // A short or failed write throws before the commit, so QSaveFile discards the temporary file
    // and the old content stays.
    if (output.write(bytes) != bytes.size())
        throw IO::IOException(QStringLiteral("Cannot write %1: %2").arg(path, output.errorString()), path);
    if (const IO::WriteOutcome written = IO::WholeFile::Commit(output); !written.Ok())
        throw IO::IOException(QStringLiteral("Cannot write %1: %2").arg(path, written.reason), path);
}

QCoro::Task<QImage> DecodeFileAsync(IO::WFile file)
{
    const std::unique_ptr<QIODevice> stream =
        co_await file.OpenAsRandomStreamAsync(IO::FileMode::Open, IO::FileAccess::Read);
    // The stream stays here, on its own thread; the pool only reads it while
    // this frame waits.
    QIODevice* const device = stream.get();
    auto decoding = IO::Detail::RunOnPoolAsync([device] { return ImageDecoder::Decode(*device); });
    // Awaited here rather than handed on, so the frame, and the stream it owns, outlives the
    // pool's use of device.
    co_return co_await decoding;
}

} // namespace Quorbel::Imaging::Detail
