#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/FileAccess.h"
#include "core/files/FileMode.h"
#include "core/files/StorageFile.h"
#include "core/files/StorageFolder.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace Quorbel::IO {

// The program's reference to a file: a path relative to one of its storage
// folders, chosen from the path itself, or a "ms-appx:///" address of a
// read-only package file. Building a reference touches no storage; every
// operation resolves the file again.
//
// Base folder of a relative path: the temporary folder when the path begins
// with "Cache" or "Temp" (case-sensitive), else the local folder. A reference
// built with an explicit folder uses that folder for its own file instead.
//
// The operations report failure through the task they return; none retries.
// They do their disk work before they first suspend, except the copies, which
// run on the thread pool, so a reference only has to outlive the awaiting of a
// copy.
class WFile {
public:
    // "Cache" and "Temp": the prefixes that send a path to the temporary folder.
    static const QStringList TempFolderList;

    WFile() = default;
    explicit WFile(QString filePath, QString originSources = {});
    WFile(QString filePath, StorageFolder folder, QString originSources = {});

    std::any Tag;
    QString OriginSources;
    bool IsSticker = false;
    bool IsEdited = false;
    bool IsCameraCaptured = false;
    bool NoneNormalOrientation = false;

    const QString& FilePath() const { return m_filePath; }
    const std::optional<StorageFolder>& Folder() const { return m_folder; }

    // The explicit folder when there is one, else GetBaseFolder(FilePath()).
    StorageFolder BaseFolder() const;
    // The part of FilePath before its last separator; empty when there is none.
    QString FileDirectory() const;
    // The extension of FileName with its dot; empty when there is none.
    QString FileExtention() const;
    // The part of FilePath after its last separator.
    QString FileName() const;
    // The absolute path on disk. Throws std::invalid_argument for a null path
    // or one that climbs out of its folder.
    QString FileFullPath() const;
    // "file:///" followed by the full path.
    QString ToString() const;

    // Equal when the FilePath texts are equal (case-sensitive); the folder and
    // the flags play no part.
    bool operator==(const WFile& other) const { return m_filePath == other.m_filePath; }

    // The folder that a path without explicit folder resolves against. Throws
    // std::invalid_argument for a null path.
    static StorageFolder GetBaseFolder(const QString& path);

    // Resolves the file on disk by the mode, as OpenAsync does, without
    // keeping it open; with `Open` a missing file is an error. store, when
    // given, replaces the base folder.
    QCoro::Task<StorageFile> OpenAsStorageFileAsync(FileMode fileMode,
                                                    std::optional<StorageFolder> store = std::nullopt) const;
    // A stream over the file, positioned at its start; the caller owns it.
    // - OpenOrCreate: opens, creating a missing file empty.
    // - Open: opens; a missing file is a FileNotFoundException with Read
    //   access (nothing is created) and is created with Write or ReadWrite.
    // - CreateNew: creates; an existing file is an ItemAlreadyExistsException.
    // - Create: creates, or empties an existing file.
    // - Truncate, Append: NotSupportedException.
    // Read gives a read-only stream; Write and ReadWrite a stream that can be
    // read and written. Write access means the caller writes the file anew,
    // so an existing file is emptied first; ReadWrite keeps the content.
    // Package files open for reading only, whatever the mode.
    QCoro::Task<std::unique_ptr<QIODevice>> OpenAsRandomStreamAsync(FileMode fileMode = FileMode::Open,
                                                                   FileAccess access = FileAccess::Read) const;
    QCoro::Task<std::unique_ptr<QIODevice>> OpenAsync(FileMode fileMode, FileAccess access) const;
    // Opens for reading (Open, Read).
    QCoro::Task<std::unique_ptr<QIODevice>> OpenAsync() const;

    QCoro::Task<bool> FileExistsAsync() const;
    // The named properties of the file: "System.DateAccessed",
    // "System.DateModified", "System.DateCreated" (QDateTime) and
    // "System.Size" (qint64); other names are left out of the answer.
    QCoro::Task<QVariantMap> GetFilePropertyAsync(QString property) const;
    QCoro::Task<QDateTime> GetLastAccessTimeAsync() const;
    QCoro::Task<QDateTime> GetLastWriteTimeAsync() const;
    // The length of the file; 0 for a missing file, which is not created.
    QCoro::Task<qint64> FileSizeAsync() const;
    // The absolute path of the file, creating it empty when it is missing.
    QCoro::Task<QString> GetAbsolutePahtAsync() const;

    // Moves the file to destinationFullPath, a relative path resolved against
    // its own base folder (so a move may cross between the local and the
    // temporary folder), or against the explicit folder when the reference
    // has one, creating the destination's folders. A missing source or a
    // destination that exists fails. On success FilePath becomes the
    // destination.
    QCoro::Task<void> MoveFileAsync(QString destinationFullPath);
    // Moves the file to name inside its own directory.
    QCoro::Task<void> RenameAsync(QString name);
    // Moves the file to its name with the extension replaced by extension.
    QCoro::Task<void> SetExtentionAsync(QString extension);
    // Deletes the file. A file that is already gone counts as deleted; any
    // other failure is reported.
    QCoro::Task<void> DeleteFileAsync() const;
    // Deletes the file now if it can, and swallows every failure.
    void TryDeleteFileAsync() const;

    // Copies the file into the root of its own base folder under the name
    // destiantionFullPath, replacing a file of that name, and yields a
    // reference to the copy with that folder as explicit folder and the same
    // OriginSources.
    QCoro::Task<WFile> CopyFileAsync(QString destiantionFullPath) const;
    // Copies the file to destiantionFullPath, resolved against its own base
    // folder, replacing a file there, and yields a reference to the copy with
    // the same OriginSources. A missing source fails. A failed or cancelled
    // copy leaves the destination as it was.
    QCoro::Task<WFile> CopyFileAsync(QString destiantionFullPath, CancellationToken token) const;

    // The files directly in a folder, with relative paths that resolve back to
    // them (the folder path as given, without trailing separators, joined with
    // each name), sorted by name. A missing folder gives an empty list.
    static QCoro::Task<std::vector<WFile>> GetFilesAsync(QString directoryPath);
    // As GetFilesAsync; searchPattern is accepted and not applied.
    static QCoro::Task<std::vector<WFile>> GetFileNamesAsync(QString directoryPath, QString searchPattern = {});
    // Creates the folder (and the folders above it); an existing folder fails.
    static QCoro::Task<StorageFolder> CreateDirectoryAsync(QString directoryPath);
    // Deletes the folder with everything in it. A missing folder fails, and so
    // does a path that names a storage folder itself.
    static QCoro::Task<void> DeleteDirectoryAsync(QString dir);
    // Whether the folder exists; any failure gives false.
    static QCoro::Task<bool> DirectoryExcists(QString directoryPath);

private:
    QString m_filePath;
    std::optional<StorageFolder> m_folder;
};

inline size_t qHash(const WFile& file, size_t seed = 0) noexcept
{
    return file.FilePath().isNull() ? 0 : qHash(file.FilePath(), seed);
}

} // namespace Quorbel::IO

template <>
struct std::hash<Quorbel::IO::WFile> {
    size_t operator()(const Quorbel::IO::WFile& file) const noexcept { return Quorbel::IO::qHash(file); }
};
