#pragma once

#include "core/files/IOException.h"
#include "core/files/WFile.h"

#include <QDateTime>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel::IO {

// A meta file that cannot describe an entry: unreadable, not the record, no
// key, no data path or "deleted", a data file that is missing or lies outside
// the meta file's own folder.
class MetaFileCorruptedException : public IOException {
public:
    explicit MetaFileCorruptedException(const QString& path) : IOException(QStringLiteral("Meta file is corrupted"), path) {}
};

// The record of one disk cache entry: its key, the path of its data file and
// the origin sources handed back with that file. It lives in a meta file of
// its own beside the data file, one compact JSON object
// {"CachedFilePath":…,"Key":…,"OriginSources":…} in that order.
//
// The entry's last use is the data file's modification time, which the cache
// sets on every hit: the file system's access time cannot be trusted (relatime
// and noatime mounts).
class MetaFile {
public:
    static inline const QString CacheFileExtention = QStringLiteral(".c76xt");

    QString Key;
    QString CachedFilePath;
    QString OriginSources;

    // The meta file's own path; null for a record never saved nor read.
    const QString& FilePath() const { return m_filePath; }
    // A new reference to the data file with the record's origin sources.
    WFile CachedFile() const { return WFile(CachedFilePath, OriginSources); }

    // The last use; fails with std::runtime_error while none is known.
    QDateTime CachedFileLastAccsesTime() const;
    // The last use, or an invalid time while none is known (such a record
    // counts as the oldest).
    const QDateTime& LastUse() const { return m_lastAccessTime; }

    // Writes the record into its meta file, choosing the file (directory
    // joined with a new name) when it has none. The file is replaced whole,
    // so a failure leaves the previous content. A record without key or data
    // path fails with std::runtime_error "Invalide MetaFile".
    QCoro::Task<void> SaveAsync(QString directory);
    // Reads and checks a meta file on the thread pool; a JSON null gives null.
    // The record keeps the origin sources stored in the file and the data
    // file's last use.
    static QCoro::Task<std::shared_ptr<MetaFile>> OpenMetaFileAsync(WFile file);
    // The same on the calling thread.
    static std::shared_ptr<MetaFile> ReadMetaFile(const WFile& file);
    // Reads the data file's last use again.
    QCoro::Task<void> LoadLastAccessTimeAsync();
    // Stamps a use now: on the data file and in the record. A data file that
    // refuses the stamp keeps its time; the record has the new one.
    void MarkUsed();

private:
    QDateTime m_lastAccessTime;
    QString m_filePath;
};

} // namespace Quorbel::IO
