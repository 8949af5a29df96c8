/*
 * Resolves a stored path text to a place on disk and carries out file and folder operations there.
 * Detail::ResolveTarget supplies the disk path and a read-only flag; operations that would change
 * storage test that flag before acting, and failures surface as exceptions carried by the task.
 * RenameAsync and SetExtentionAsync only compute a new path and hand it to MoveFileAsync, the one
 * operation that changes the reference itself. File copies and the recursive folder delete run on
 * the thread pool, while the other operations work on the calling thread.
 */
#include "core/files/WFile.h"

#include "core/files/DiskOperations.h"
#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "core/files/StoragePath.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace Quorbel::IO {
namespace {

constexpr qint64 StreamCopyBufferSize = 40960;

// Shared by GetFilePropertyAsync and GetLastAccessTimeAsync, so the key that is looked up is the
// key that was inserted.
const QString DateAccessed = QStringLiteral("System.DateAccessed");

[[noreturn]] void ThrowReadOnly(const QString& path)
{
    throw UnauthorizedAccessException(QStringLiteral("package files are read-only"), path);
}

// A folder path as the static folder operations take it: resolved by the
// rule of its own text, without trailing separators.
Detail::DiskTarget ResolveFolder(const QString& directoryPath)
{
    return Detail::ResolveTarget(WFile(StoragePath::TrimTrailingSeparators(directoryPath)));
}

// Gives the file's information or throws, testing for a missing path before testing for a folder
// so that each case gets its own exception. A link whose target is gone counts as missing, since
// exists() follows links.
QFileInfo ExistingFile(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists())
        throw FileNotFoundException(path);
    if (info.isDir())
        throw NotAFileException(path);
    return info;
}

} // namespace

const QStringList WFile::TempFolderList{QStringLiteral("Cache"), QStringLiteral("Temp")};

WFile::WFile(QString filePath, QString originSources)
    : OriginSources(std::move(originSources)), m_filePath(std::move(filePath))
{
}

WFile::WFile(QString filePath, StorageFolder folder, QString originSources)
    : OriginSources(std::move(originSources)), m_filePath(std::move(filePath)), m_folder(std::move(folder))
{
}

StorageFolder WFile::GetBaseFolder(const QString& path)
{
    if (path.isNull())
        throw std::invalid_argument("the file path is null");
    // Package addresses are tested first; whatever matches neither this nor a prefix below falls
    // to the local folder.
    if (StoragePath::IsPackagePath(path))
        return StorageFolders::PackageFolder();
    // The prefix is compared as plain text, not as a whole folder name: "Cache\a.jpg" and
    // "Cached.jpg" both go to the temporary folder, "cache\a.jpg" to the local one.
    for (const QString& prefix : TempFolderList) {
        if (path.startsWith(prefix))
            return StorageFolders::TemporaryFolder();
    }
    return StorageFolders::LocalFolder();
}

StorageFolder WFile::BaseFolder() const { return m_folder ? *m_folder : GetBaseFolder(m_filePath); }

QString WFile::FileDirectory() const
{
    // A null path gives a null result, while a path without a directory part gives an empty one,
    // so callers can tell the two apart. "Temp\x\a.jpg" gives "Temp\x".
    if (m_filePath.isNull())
        return {};
    if (m_filePath.contains(QChar(0)))
        return QStringLiteral("");
    const qsizetype separator = StoragePath::LastSeparator(m_filePath);
    return separator < 0 ? QStringLiteral("") : m_filePath.left(separator);
}

QString WFile::FileName() const
{
    if (m_filePath.isNull())
        return {};
    return m_filePath.mid(StoragePath::LastSeparator(m_filePath) + 1);
}

QString WFile::FileExtention() const
{
    if (m_filePath.isNull())
        return {};
    const QString name = FileName();
    // Only the last dot counts: "a.tar.gz" gives ".gz", and ".hidden" is all extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringLiteral("") : name.mid(dot);
}

QString WFile::FileFullPath() const { return Detail::ResolveTarget(*this).path; }

QString WFile::ToString() const
{
    // A path that cannot be resolved falls back to its stored text, so a reference can still be
    // printed in a log or message.
    try {
        return QStringLiteral("file:///") + FileFullPath();
    } catch (const std::exception&) {
        return QStringLiteral("file:///") + m_filePath;
    }
}

QCoro::Task<StorageFile> WFile::OpenAsStorageFileAsync(FileMode fileMode, std::optional<StorageFolder> store) const
{
    // A given store takes the place of both the explicit folder and the one derived from the path.
    Detail::DiskTarget target = Detail::ResolveTarget(store ? WFile(m_filePath, *store) : *this);
    // Creating modes need a stream that may write; ReadWrite leaves an
    // existing file's content alone (Create empties it by itself).
    const bool creates = fileMode != FileMode::Open && !target.readOnly;
    // The returned stream is dropped at once, which closes the file. The call is made for its
    // effects: creating or emptying the file as the mode asks, or throwing.
    Detail::OpenDiskFile(target, fileMode, creates ? FileAccess::ReadWrite : FileAccess::Read);
    co_return StorageFile(target.path, target.readOnly);
}

QCoro::Task<std::unique_ptr<QIODevice>> WFile::OpenAsRandomStreamAsync(FileMode fileMode, FileAccess access) const
{
    co_return Detail::OpenDiskFile(Detail::ResolveTarget(*this), fileMode, access);
}

QCoro::Task<std::unique_ptr<QIODevice>> WFile::OpenAsync(FileMode fileMode, FileAccess access) const
{
    co_return Detail::OpenDiskFile(Detail::ResolveTarget(*this), fileMode, access);
}

QCoro::Task<std::unique_ptr<QIODevice>> WFile::OpenAsync() const
{
    return OpenAsync(FileMode::Open, FileAccess::Read);
}

QCoro::Task<bool> WFile::FileExistsAsync() const
{
    // A folder at this path gives false, as does a missing file.
    co_return QFileInfo(Detail::ResolveTarget(*this).path).isFile();
}

QCoro::Task<QVariantMap> WFile::GetFilePropertyAsync(QString property) const
{
    const QFileInfo info = ExistingFile(Detail::ResolveTarget(*this).path);
    QVariantMap properties;
    // Creation time falls back to the metadata change time on file systems that record no birth
    // time.
    if (property == DateAccessed)
        properties.insert(property, info.lastRead());
    else if (property == u"System.DateModified")
        properties.insert(property, info.lastModified());
    else if (property == u"System.DateCreated")
        properties.insert(property, info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime());
    else if (property == u"System.Size")
        properties.insert(property, info.size());
    co_return properties;
}

QCoro::Task<QDateTime> WFile::GetLastAccessTimeAsync() const
{
    const QVariantMap properties = co_await GetFilePropertyAsync(DateAccessed);
    const QDateTime time = properties.value(DateAccessed).toDateTime();
    // The QDateTime is invalid when no access time could be read, and that is reported instead of
    // being returned as a date.
    if (!time.isValid())
        throw IOException(QStringLiteral("No access time for %1").arg(FileFullPath()), FileFullPath());
    co_return time;
}

QCoro::Task<QDateTime> WFile::GetLastWriteTimeAsync() const
{
    co_return ExistingFile(Detail::ResolveTarget(*this).path).lastModified();
}

QCoro::Task<qint64> WFile::FileSizeAsync() const
{
    const QFileInfo info(Detail::ResolveTarget(*this).path);
    // Only a missing path yields 0; a folder goes on to ExistingFile and throws NotAFileException.
    if (!info.exists())
        co_return 0;
    co_return ExistingFile(info.filePath()).size();
}

QCoro::Task<QString> WFile::GetAbsolutePahtAsync() const
{
    const StorageFile file = co_await OpenAsStorageFileAsync(FileMode::OpenOrCreate);
    co_return file.Path();
}

QCoro::Task<void> WFile::MoveFileAsync(QString destinationFullPath)
{
    const Detail::DiskTarget source = Detail::ResolveTarget(*this);
    // A reference with an explicit folder moves inside that folder; otherwise
    // it would keep the folder and lose its file.
    const Detail::DiskTarget destination =
        Detail::ResolveTarget(m_folder ? WFile(destinationFullPath, *m_folder) : WFile(destinationFullPath));
    if (source.readOnly)
        ThrowReadOnly(source.path);
    if (destination.readOnly)
        ThrowReadOnly(destination.path);
    ExistingFile(source.path);
    // Checked up front so that an occupied destination gets its own exception type instead of the
    // general rename failure below. Moving a file to its current path fails here too.
    if (QFileInfo::exists(destination.path))
        throw ItemAlreadyExistsException(destination.path);
    Detail::EnsureParentFolder(destination.path);
    // QFile::rename falls back to copying and removing when a plain rename is not possible, which
    // lets a move cross file systems.
    QFile file(source.path);
    if (!file.rename(destination.path))
        throw IOException(QStringLiteral("Cannot move %1 to %2: %3").arg(source.path, destination.path,
                                                                         file.errorString()),
                          source.path);
    // Assigned last, so a failed move leaves the reference on its source. Equality and hash follow
    // this text, so both change with a successful move.
    m_filePath = std::move(destinationFullPath);
    // Nothing here awaits; this statement is what makes the function a coroutine, so the
    // exceptions above travel in the task instead of being thrown at the call.
    co_return;
}

QCoro::Task<void> WFile::RenameAsync(QString name)
{
    return MoveFileAsync(StoragePath::Combine(FileDirectory(), name));
}

QCoro::Task<void> WFile::SetExtentionAsync(QString extension)
{
    // The dot is optional for the caller, and an empty extension removes the present one.
    if (!extension.isEmpty() && !extension.startsWith(u'.'))
        extension.prepend(u'.');
    const QString name = FileName();
    // Cutting by the extension's length keeps earlier dots: "a.tar.gz" with "zip" has the stem
    // "a.tar" and becomes "a.tar.zip".
    const QString stem = name.left(name.size() - FileExtention().size());
    return MoveFileAsync(StoragePath::Combine(FileDirectory(), stem + extension));
}

QCoro::Task<void> WFile::DeleteFileAsync() const
{
    const Detail::DiskTarget target = Detail::ResolveTarget(*this);
    const QFileInfo info(target.path);
    // exists() is false for a link whose target is gone, so the link test is needed for such a
    // link to be deleted. A missing file returns before the read-only check.
    if (!info.exists() && !info.isSymLink())
        co_return;
    if (target.readOnly)
        ThrowReadOnly(target.path);
    if (info.isDir() && !info.isSymLink())
        throw IOException(QStringLiteral("%1 is a folder, not a file").arg(target.path), target.path);
    QFile file(target.path);
    // If remove fails but the file is gone, someone else deleted it meanwhile, and that counts as
    // success.
    if (!file.remove() && QFileInfo(target.path).exists()) {
        // Whether a file may be deleted commonly depends on its folder's permissions, so an
        // unwritable folder is reported as an access problem and anything else as an IOException.
        if (!QFileInfo(info.absolutePath()).isWritable())
            throw UnauthorizedAccessException(file.errorString(), target.path);
        throw IOException(QStringLiteral("Cannot delete %1: %2").arg(target.path, file.errorString()), target.path);
    }
}

// Returns no task: the attempt is finished when the call returns. Folders and read-only files are
// skipped without a word.
void WFile::TryDeleteFileAsync() const
{
    try {
        const Detail::DiskTarget target = Detail::ResolveTarget(*this);
        if (!target.readOnly && QFileInfo(target.path).isFile())
            QFile::remove(target.path);
    } catch (...) {
        // Best effort by contract: the caller has already moved on.
    }
}

QCoro::Task<WFile> WFile::CopyFileAsync(QString destiantionFullPath) const
{
    const Detail::DiskTarget source = Detail::ResolveTarget(*this);
    // The source's folder is pinned on the copy, because the new name alone could resolve
    // elsewhere: "Temp\a.jpg" copied to "b.jpg" stays in the temporary folder, where a plain
    // "b.jpg" would mean the local one.
    const StorageFolder folder = BaseFolder();
    WFile copy(destiantionFullPath, folder, OriginSources);
    const Detail::DiskTarget destination = Detail::ResolveTarget(copy);
    if (destination.readOnly)
        ThrowReadOnly(destination.path);
    // The task is a named local: g++ 12 destroys the locals of a coroutine
    // twice when a temporary holding a lambda spans the co_await.
    auto copying = Detail::RunOnPoolAsync([from = source.path, to = destination.path] {
        Detail::CopyFileContents(from, to, CancellationToken::None(), StreamCopyBufferSize);
    });
    co_await copying;
    co_return copy;
}

QCoro::Task<WFile> WFile::CopyFileAsync(QString destiantionFullPath, CancellationToken token) const
{
    token.ThrowIfCancellationRequested();
    const Detail::DiskTarget source = Detail::ResolveTarget(*this);
    // No folder is passed on here, unlike in the overload without a token, so the destination text
    // picks its own base: "Temp\a.jpg" copied to "b.jpg" lands in the local folder.
    WFile copy(destiantionFullPath, OriginSources);
    const Detail::DiskTarget destination = Detail::ResolveTarget(copy);
    if (destination.readOnly)
        ThrowReadOnly(destination.path);
    // The token goes into the job as well, so cancelling can still take effect after the copy has
    // started.
    auto copying = Detail::RunOnPoolAsync([from = source.path, to = destination.path, token] {
        Detail::CopyFileContents(from, to, token, StreamCopyBufferSize);
    });
    co_await copying;
    co_return copy;
}

QCoro::Task<std::vector<WFile>> WFile::GetFilesAsync(QString directoryPath)
{
    // Two forms of the folder are kept: this text to build the returned paths, and the resolved
    // one to read the disk.
    const QString folderPath = StoragePath::TrimTrailingSeparators(directoryPath);
    const Detail::DiskTarget folder = ResolveFolder(directoryPath);
    std::vector<WFile> files;
    // A file at this path gives an empty list, just as a missing folder does.
    if (!QFileInfo(folder.path).isDir())
        co_return files;
    const QStringList names =
        QDir(folder.path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    files.reserve(names.size());
    for (const QString& name : names)
        files.emplace_back(StoragePath::Combine(folderPath, name));
    co_return files;
}

QCoro::Task<std::vector<WFile>> WFile::GetFileNamesAsync(QString directoryPath, QString /*searchPattern*/)
{
    return GetFilesAsync(std::move(directoryPath));
}

QCoro::Task<StorageFolder> WFile::CreateDirectoryAsync(QString directoryPath)
{
    const Detail::DiskTarget folder = ResolveFolder(directoryPath);
    if (folder.readOnly)
        ThrowReadOnly(folder.path);
    // mkpath also succeeds for a folder that is already there, so this test is what makes an
    // existing one an error.
    if (QFileInfo::exists(folder.path))
        throw ItemAlreadyExistsException(folder.path);
    if (!QDir().mkpath(folder.path))
        throw IOException(QStringLiteral("Cannot create the folder %1").arg(folder.path), folder.path);
    co_return StorageFolder(folder.path);
}

QCoro::Task<void> WFile::DeleteDirectoryAsync(QString dir)
{
    // A recursive delete stays strictly inside a storage folder: never a
    // whole storage folder, never a folder named by an absolute path.
    const QString trimmed = StoragePath::TrimTrailingSeparators(dir);
    const Detail::DiskTarget folder = ResolveFolder(trimmed);
    // Both sides are cleaned so that a different spelling of the same path cannot hide a storage
    // folder. The refusal comes before any look at the disk, so it applies whether or not the
    // folder exists.
    if (StoragePath::IsRooted(trimmed)
        || QDir::cleanPath(folder.path) == QDir::cleanPath(GetBaseFolder(trimmed).Path()))
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is not a folder inside a storage folder; it is not deleted").arg(dir).toStdString());
    const QFileInfo info(folder.path);
    if (!info.exists())
        throw DirectoryNotFoundException(folder.path);
    if (!info.isDir())
        throw IOException(QStringLiteral("%1 is a file, not a folder").arg(folder.path), folder.path);
    if (folder.readOnly)
        ThrowReadOnly(folder.path);
    // Held in a named local for the reason given in CopyFileAsync. A false result means that
    // something could not be removed; what was deleted before that stays deleted.
    auto removing = Detail::RunOnPoolAsync([path = folder.path] { return QDir(path).removeRecursively(); });
    if (!co_await removing)
        throw IOException(QStringLiteral("Could not delete everything in %1").arg(folder.path), folder.path);
}

QCoro::Task<bool> WFile::DirectoryExcists(QString directoryPath)
{
    try {
        // A path that cannot be resolved throws inside the try block and so reads as a folder that
        // does not exist.
        co_return QFileInfo(ResolveFolder(directoryPath).path).isDir();
    } catch (...) {
        co_return false;
    }
}

} // namespace Quorbel::IO
