/*
 * Turns file references into paths on disk, opens them and copies their bytes, blocking the
 * calling thread throughout. ResolveTarget yields the path and read-only flag that OpenDiskFile
 * then acts on; CopyFileContents takes plain paths, so that flag plays no part there. Both check
 * what stands at the path before opening it and hand a failed open to ThrowOpenFailure, which
 * picks the exception.
 */
#include "core/files/DiskOperations.h"

#include "core/files/IOException.h"
#include "core/files/NotSupportedException.h"
#include "core/files/StorageFolders.h"
#include "core/files/StoragePath.h"
#include "core/files/WFile.h"
#include "core/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>
#include <vector>

namespace Quorbel::IO::Detail {

DiskTarget ResolveTarget(const WFile& file)
{
    const QString& path = file.FilePath();
    // Only a null path is refused; an empty one resolves to the base folder itself.
    if (path.isNull())
        throw std::invalid_argument("the file path is null");
    if (StoragePath::IsPackagePath(path)) {
        const StorageFolder package = StorageFolders::PackageFolder();
        // A package address always names a file inside the package folder:
        // "ms-appx:////etc/passwd" must not reach the root of the disk.
        QString inside = path.mid(StoragePath::PackageScheme.size());
        while (!inside.isEmpty() && StoragePath::IsSeparator(inside.front()))
            inside.remove(0, 1);
        return {StoragePath::ToDiskPath(package.Path(), inside), true};
    }
    const StorageFolder folder = file.BaseFolder();
    const bool rooted = StoragePath::IsRooted(path);
    // A rooted path ignores the base folder, so the folder's read-only flag must not apply to it:
    // "/tmp/a" over a read-only base gives "/tmp/a" with readOnly false.
    return {StoragePath::ToDiskPath(folder.Path(), path), folder.IsReadOnly() && !rooted};
}

void EnsureParentFolder(const QString& path) { QDir().mkpath(QFileInfo(path).absolutePath()); }

void ThrowOpenFailure(const QFileDevice& device, const QString& path, bool forWriting)
{
    // Judged from the disk after the failure: an existing file that lacks a needed permission, or
    // a missing one in a folder that cannot be written, counts as access denied. A missing parent
    // folder falls through to the plain IOException.
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isReadable() || (forWriting && !info.isWritable()))
            throw UnauthorizedAccessException(device.errorString(), path);
    } else {
        const QFileInfo folder(info.absolutePath());
        if (folder.isDir() && !folder.isWritable())
            throw UnauthorizedAccessException(device.errorString(), path);
    }
    throw IOException(QStringLiteral("Cannot open %1: %2").arg(path, device.errorString()), path);
}

std::unique_ptr<QFile> OpenDiskFile(const DiskTarget& target, FileMode mode, FileAccess access)
{
    if (access != FileAccess::Read && access != FileAccess::Write && access != FileAccess::ReadWrite)
        throw std::out_of_range("access: not a FileAccess value");
    const bool writes = access != FileAccess::Read;
    const QFileInfo info(target.path);
    const bool exists = info.exists();
    if (exists && info.isDir())
        throw NotAFileException(target.path);
    if (exists && !info.isFile())
        throw NotARegularFileException(target.path);

    auto file = std::make_unique<QFile>(target.path);
    if (target.readOnly) {
        // Package files open for reading whatever the mode.
        if (writes)
            throw UnauthorizedAccessException(QStringLiteral("package files are read-only"), target.path);
        if (!exists)
            throw FileNotFoundException(target.path);
        if (!file->open(QIODevice::ReadOnly))
            ThrowOpenFailure(*file, target.path, false);
        return file;
    }

    // The flags that create the file when the mode asks for it; none when it
    // must already exist.
    QIODevice::OpenMode creation;
    switch (mode) {
    case FileMode::OpenOrCreate:
        // Append only keeps Qt from truncating, which WriteOnly alone would do: a file that
        // appears after the exists check keeps its bytes.
        creation = QIODevice::Append;
        break;
    case FileMode::Open:
        if (!exists && !writes)
            throw FileNotFoundException(target.path);
        creation = QIODevice::Append;
        break;
    case FileMode::CreateNew:
        if (exists)
            throw ItemAlreadyExistsException(target.path);
        creation = QIODevice::NewOnly;
        break;
    case FileMode::Create:
        creation = QIODevice::Truncate;
        break;
    default:
        throw NotSupportedException(QStringLiteral(" In Windows Store only OpenOrCreate FileMode is supported"));
    }
    // A caller that only writes writes the file anew: what an older, longer
    // file held beyond the new end must not survive.
    const bool empties = mode == FileMode::Create || access == FileAccess::Write;

    if (!exists || mode == FileMode::Create || mode == FileMode::CreateNew)
        EnsureParentFolder(target.path);
    // Reading with Create on a 10-byte file empties it through creator, then reopens it as a
    // stream of 0 bytes; a missing file is likewise created empty first.
    if (!writes && (!exists || mode == FileMode::Create)) {
        // A stream for reading cannot create the file itself.
        QFile creator(target.path);
        if (!creator.open(QIODevice::WriteOnly | creation))
            ThrowOpenFailure(creator, target.path, true);
        creator.close();
        if (!file->open(QIODevice::ReadOnly))
            ThrowOpenFailure(*file, target.path, false);
        return file;
    }
    // ReadWrite even for Write access, so that the stream can be read back. Unlike WriteOnly it
    // does not truncate by itself, hence the separate flag: in OpenOrCreate mode, writing 10 bytes
    // over 100 leaves 10 with Write access and 100 with ReadWrite.
    QIODevice::OpenMode flags = writes ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    // Makes the open fail on a file that appeared since the exists check, rather than take it
    // over.
    if (mode == FileMode::CreateNew)
        flags |= QIODevice::NewOnly;
    if (empties && writes)
        flags |= QIODevice::Truncate;
    if (!file->open(flags))
        ThrowOpenFailure(*file, target.path, writes);
    return file;
}

void CopyFileContents(const QString& sourcePath, const QString& destinationPath, const CancellationToken& token,
                      qint64 bufferSize)
{
    token.ThrowIfCancellationRequested();
    const QFileInfo info(sourcePath);
    if (!info.exists())
        throw FileNotFoundException(sourcePath);
    if (info.isDir())
        throw IOException(QStringLiteral("%1 is a folder, not a file").arg(sourcePath), sourcePath);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        ThrowOpenFailure(source, sourcePath, false);

    EnsureParentFolder(destinationPath);
    // Bytes go to a temporary file that is dropped if this object is destroyed uncommitted, so a
    // throw below leaves the old destination in place.
    QSaveFile destination(destinationPath);
    if (!destination.open(QIODevice::WriteOnly))
        ThrowOpenFailure(destination, destinationPath, true);
    // bufferSize must be positive: with 0 the first read returns 0, which the loop takes for the
    // end of the file.
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    for (;;) {
        token.ThrowIfCancellationRequested();
        const qint64 read = source.read(buffer.data(), bufferSize);
        if (read < 0)
            throw IOException(QStringLiteral("Cannot read %1: %2").arg(sourcePath, source.errorString()), sourcePath);
        if (read == 0)
            break;
        if (destination.write(buffer.data(), read) != read)
            throw IOException(QStringLiteral("Cannot write %1: %2").arg(destinationPath, destination.errorString()),
                              destinationPath);
    }
    // Last chance to cancel: once Commit replaces the destination, the copy is done.
    token.ThrowIfCancellationRequested();
    if (const WriteOutcome written = WholeFile::Commit(destination); !written.Ok())
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(destinationPath, written.reason), destinationPath);
}

} // namespace Quorbel::IO::Detail
