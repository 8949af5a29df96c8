/*
 * Copies bytes between Qt devices in chunks and builds temporary files, memory buffers and
 * throwaway streams on top of that copy. Whichever entry point is called, the bytes pass through
 * the CopyToAsync overload that takes a percent callback; the other overloads fill in defaults.
 * CopyToTempStreamAsync chooses between the memory path and the file path by the requested length.
 * The settings shared by these methods are static members read at each call, so a change affects
 * later calls. RemoveStaleTempFiles deletes whatever it is not told to keep, so it has to run
 * before new temporary files are in use.
 */
#include "core/files/TempStream.h"

#include "core/async/OperationCanceledException.h"
#include "core/files/DeviceReadyAwaiter.h"
#include "core/files/DiskOperations.h"
#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/files/StoragePath.h"
#include "core/files/WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Quorbel::IO {
namespace {

// Turning -1 into the largest qint64 lets the copy loop and the memory threshold use one plain
// comparison: -1 never counts as a short copy, while 5000 stays 5000.
qint64 NormalisedLength(qint64 length)
{
    return length == -1 ? std::numeric_limits<qint64>::max() : length;
}

// Names a device for error messages: a file device by its file name, anything else by its class,
// so a memory buffer reads as "QBuffer".
QString DeviceName(const QIODevice& device)
{
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        return file->fileName();
    return QString::fromLatin1(device.metaObject()->className());
}

// what is a verb phrase that completes "Cannot ... <name>", such as "read" or "seek in".
[[noreturn]] void ThrowDeviceError(const char* what, const QIODevice& device)
{
    const QString name = DeviceName(device);
    throw IOException(QStringLiteral("Cannot %1 %2: %3").arg(QLatin1String(what), name, device.errorString()), name);
}

// Brings a caller's path to the form QDir::relativeFilePath returns, so the two compare as text:
// "Temp\x\..\tmp1" becomes "Temp/tmp1".
QString NormalisedRelative(const QString& path)
{
    QString slashed = path;
    slashed.replace(u'\\', u'/');
    return QDir::cleanPath(slashed);
}

} // namespace

QString TempStream::GenerateTempFileName()
{
    // A generator's result is used as it is, with no prefix added and no check that the name is
    // unused.
    if (TempFileNameGenerator)
        return TempFileNameGenerator();
    return QStringLiteral("tmp") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString TempStream::GenerateTempFilePath(const QString& fileName)
{
    return StoragePath::Combine(TempStreamFileDirectory, fileName);
}

QString TempStream::GenerateTempFilePath() { return GenerateTempFilePath(GenerateTempFileName()); }

// Each call draws a new name, so a caller must hold on to the returned reference; a second call
// leads to a different file.
WFile TempStream::GenerateTempFile() { return WFile(GenerateTempFilePath()); }

QCoro::Task<qint64> TempStream::CopyToAsync(QIODevice& source, QIODevice& destination, CancellationToken token,
                                            std::function<void(qint64)> percentCallback, qint64 length,
                                            qint64 bufferSize)
{
    token.ThrowIfCancellationRequested();
    if (bufferSize <= 0)
        throw std::invalid_argument("bufferSize must be positive");
    if (length < -1)
        throw std::invalid_argument("length must be -1 or a byte count");
    if (!source.isReadable())
        throw IOException(QStringLiteral("%1 is not open for reading").arg(DeviceName(source)), DeviceName(source));
    if (!destination.isWritable())
        throw IOException(QStringLiteral("%1 is not open for writing").arg(DeviceName(destination)),
                          DeviceName(destination));
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    // With length 250000, the default buffer and a source that fills each read, the chunks are
    // 102400, 102400 and 45200 bytes, and the callback sees 0, 102400, 204800 and 250000. A length
    // of 0 skips the loop and yields 0.
    const qint64 limit = NormalisedLength(length);
    qint64 total = 0;
    if (percentCallback)
        percentCallback(0);
    while (total < limit) {
        token.ThrowIfCancellationRequested();
        // The loop condition keeps limit - total above zero, so at least one byte is requested and
        // a read of 0 cannot come from an empty request.
        const qint64 wanted = std::min(bufferSize, limit - total);
        if (source.isSequential() && !source.isOpen())
            break; // closed under the copy: an aborted reply, say
        const qint64 read = source.read(buffer.data(), wanted);
        // On a sequential device 0 only means that nothing has arrived yet. Waiting here instead
        // of breaking keeps a slow reply from being cut short, and the ended check keeps the loop
        // from waiting for bytes that will not come.
        if (read == 0 && source.isSequential() && !Detail::SequentialDeviceEnded(source)) {
            co_await Detail::DeviceReadyAwaiter(source, token);
            continue;
        }
        // A random-access device reports a real error with a negative count, so it must be told
        // apart from the end before the next test breaks out quietly.
        if (read < 0 && !source.isSequential())
            ThrowDeviceError("read", source);
        if (read <= 0)
            break; // the end of the source; a sequential device says -1 there
        // A short write counts as a failure too; the remainder is not retried.
        if (destination.write(buffer.data(), read) != read)
            ThrowDeviceError("write", destination);
        token.ThrowIfCancellationRequested();
        total += read;
        if (percentCallback)
            percentCallback(total);
    }
    co_return total;
}

QCoro::Task<qint64> TempStream::CopyToAsync(QIODevice& source, QIODevice& destination, CancellationToken token,
                                            qint64 length, qint64 bufferSize)
{
    return CopyToAsync(source, destination, std::move(token), {}, length, bufferSize);
}

QCoro::Task<qint64> TempStream::CopyToAsync(QIODevice& source, QIODevice& destination, qint64 length,
                                            qint64 bufferSize)
{
    return CopyToAsync(source, destination, CancellationToken::None(), {}, length, bufferSize);
}

QCoro::Task<WFile> TempStream::CopyToTempFileAsync(QIODevice& stream, CancellationToken token, qint64 length)
{
    token.ThrowIfCancellationRequested();
    const WFile file = GenerateTempFile();
    const QString path = file.FileFullPath();
    // The folder has to exist before the open below, because QSaveFile creates its working file
    // beside the target.
    Detail::EnsureParentFolder(path);
    // The bytes go to a hidden sibling that becomes the file only when the
    // copy is complete; on any failure it is removed with the QSaveFile.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        Detail::ThrowOpenFailure(output, path, true);
    co_await CopyToAsync(stream, output, token, length, DefaultBufferSize);
    // Last chance to cancel: past the commit the file is visible under its final name.
    token.ThrowIfCancellationRequested();
    if (const WriteOutcome written = WholeFile::Commit(output); !written.Ok())
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(path, written.reason), path);
    co_return file;
}

QCoro::Task<WFile> TempStream::CopyToTempFileAsync(QIODevice& stream, qint64 length)
{
    return CopyToTempFileAsync(stream, CancellationToken::None(), length);
}

QCoro::Task<std::unique_ptr<QBuffer>> TempStream::CopyToMemoryStreamAsync(QIODevice& stream,
                                                                         CancellationToken token, qint64 length)
{
    auto memory = std::make_unique<QBuffer>();
    memory->open(QIODevice::ReadWrite);
    co_await CopyToAsync(stream, *memory, token, length, DefaultBufferSize);
    // Writing left the position at the end, where a reader would find no bytes.
    memory->seek(0);
    co_return memory;
}

QCoro::Task<std::unique_ptr<QBuffer>> TempStream::CopyToMemoryStreamAsync(QIODevice& stream, qint64 length)
{
    return CopyToMemoryStreamAsync(stream, CancellationToken::None(), length);
}

QCoro::Task<std::unique_ptr<QIODevice>> TempStream::CopyToTempStreamAsync(QIODevice& stream,
                                                                         CancellationToken token, qint64 position,
                                                                         qint64 length)
{
    // The seek is skipped when the stream already stands at position, so a sequential source,
    // which cannot seek, still works with -1 or its current position.
    if (position != -1 && position != stream.pos() && !stream.seek(position))
        ThrowDeviceError("seek in", stream);
    const qint64 limit = NormalisedLength(length);
    // The comparison is strict: at the default threshold 102399 bytes stay in memory and 102400 go
    // to a file. The requested length decides, not the number of bytes the source turns out to
    // hold.
    if (limit < MaxMemoryTempFileSize)
        co_return co_await CopyToMemoryStreamAsync(stream, token, limit);
    const WFile file = co_await CopyToTempFileAsync(stream, token, length);
    auto opened = co_await file.OpenAsync(FileMode::Open, FileAccess::Read);
    // Only this stream knows the file: unlink it now, its bytes stay readable
    // until the stream is closed and then go away without a trace.
    QFile::remove(file.FileFullPath());
    co_return opened;
}

QCoro::Task<std::unique_ptr<QIODevice>> TempStream::CopyToTempStreamAsync(QIODevice& stream, qint64 position,
                                                                         qint64 length)
{
    return CopyToTempStreamAsync(stream, CancellationToken::None(), position, length);
}

int TempStream::RemoveStaleTempFiles(const QSet<QString>& namesToKeep)
{
    const QString root = StorageFolders::TemporaryFolder().Path();
    const QString tempFolder = StoragePath::ToDiskPath(root, TempStreamFileDirectory);
    if (!QFileInfo(tempFolder).isDir())
        return 0;
    QSet<QString> keep;
    for (const QString& name : namesToKeep)
        keep.insert(NormalisedRelative(name));
    const QDir rootDir(root);
    int removed = 0;
    QStringList folders;
    QDirIterator it(tempFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // A link to a folder falls through to the file branch, so the link itself is removed and
        // its target is left alone.
        if (info.isDir() && !info.isSymLink()) {
            folders.append(path);
            continue;
        }
        if (keep.contains(rootDir.relativeFilePath(path)))
            continue;
        if (QFile::remove(path))
            ++removed;
    }
    // Deepest first, so that a parent is empty by the time it comes up.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // rmdir refuses a folder that still holds something, which is how the folders around a kept
    // file survive. The "Temp" folder itself is not in the list and stays.
    for (const QString& folder : folders)
        QDir(rootDir).rmdir(folder);
    return removed;
}

} // namespace Quorbel::IO
