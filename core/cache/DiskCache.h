#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/DiskCacheOperation.h"
#include "core/cache/ICache.h"
#include "core/cache/MetaFileTable.h"
#include "core/files/WFile.h"
#include "core/queues/IKeyOperationManager.h"
#include "core/queues/KeyOperationContainer.h"
#include "core/queues/KeyOperationQueue.h"
#include "core/queues/OperationQueue.h"

#include <QIODevice>
#include <QString>

#include <QCoro/QCoroTask>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Quorbel::IO {

class DiskCacheRegistry;

// Files kept under text keys in one folder of the program's storage, across
// runs. An entry is a data file "<guid>.chxx" and a meta file "<guid>.c76xt"
// (MetaFile) in that folder; no name reveals the key.
//
// A folder has one cache object: DiskCacheRegistry hands it out, so caches
// that share a folder (the stored objects of every type) share its table and
// never delete each other's files.
//
// Loading (at creation, ReloadAsync, CleanUpAsync) reads the meta files, drops
// the unusable ones, evicts the least recently used entries beyond the limit
// and deletes every file of the folder that belongs to no entry. Loads run one
// after another; while one runs the cache's queues are paused and every
// operation waits; after it, also after one that failed, they start again.
// The limit also holds when a store adds an entry past it: the least recently
// used entry that no operation is busy with goes at once.
//
// Operations of one key run one at a time: a read waits for the operations of
// its key queued before it, a newer write asks the older writes of its key to
// cancel and starts once they have ended, so the later of two writes wins.
// Different keys run side by side. The queues keep their bookkeeping on the
// thread that adds the operations (the UI thread); JSON and big copies run on
// the thread pool.
class DiskCache final : public ICache<QString, std::optional<WFile>>,
                        public Operation::IKeyOperationManager<QString, DiskCacheOperation>,
                        public std::enable_shared_from_this<DiskCache> {
public:
    using Value = std::optional<WFile>;
    using OperationType = DiskCacheOperation::OperationType;

    // Only the registry makes caches.
    class Construction {
        friend class DiskCacheRegistry;
        Construction() = default;
    };
    DiskCache(Construction, QString cacheDirectory, std::int32_t maxItemCount);

    std::int32_t MaxItemCount() const { return m_maxItemCount; }
    const QString& CacheDirectory() const { return m_cacheDirectory; }

    // Loads again with MaxItemCount, or with a new one that is kept.
    QCoro::Task<void> ReloadAsync();
    QCoro::Task<void> ReloadAsync(std::int32_t maxItemCount);
    // Loads with liveItemCount as the limit; MaxItemCount stays.
    QCoro::Task<void> CleanUpAsync(std::int32_t liveItemCount);

    // Stores a copy of the stream's bytes from its position under key. The
    // stream stays the caller's and must stay open until the task ends.
    QCoro::Task<void> CopyToCacheAsync(QString key, QIODevice& stream, CancellationToken token);
    // Stores a copy of the file under key; the file stays where it is. A
    // missing file fails.
    QCoro::Task<void> CopyToCacheAsync(QString key, WFile file, CancellationToken token);
    // Moves the file into the folder and stores it under key; yields the
    // reference to the data file. A failure or cancellation after the move
    // moves the file back; if that fails too, an AggregateException
    // "exeption cancaling taransation" holds both failures. Either way the
    // entry the key had stays as it was. An empty key stores nothing.
    QCoro::Task<WFile> MoveToCacheAsync(QString key, WFile file, CancellationToken token);
    // Removes the entry and its two files at once.
    QCoro::Task<void> DeleteAsync(QString key);

    // A reference to the entry's data file with its origin sources, or none;
    // an entry whose data file has gone from the disk is dropped and counts
    // as none. A hit counts as a use.
    QCoro::Task<Value> GetObjectAsync(QString key, CancellationToken token) override;
    // A null key does nothing, no value deletes the entry, a file is moved in.
    QCoro::Task<void> SetObjectAsync(QString key, Value value, CancellationToken token) override;
    // The keys of all entries, taken when the listing runs.
    QCoro::Task<std::vector<QString>> AllKeysAsync() override;

    // The record of the operation that runs for key now, or null.
    std::shared_ptr<DiskCacheOperation> GetOperationInfo(const QString& key) const override;

private:
    friend class DiskCacheRegistry;

    // The listing's own key in the pool, apart from every entry's key.
    static inline const QString AllKeysQueueKey = QStringLiteral("AllKeysAsync.DiskCacheOperation.OperationType.Read");

    void ConfigOpertionQueue();
    void Init();
    void RaiseMaxItemCount(std::int32_t maxItemCount);

    template<typename F>
    auto Queue(const QString& key, OperationType type, CancellationToken token, F work);

    QCoro::Task<void> LoadAsync(std::int32_t limit);
    QCoro::Task<void> LoadNowAsync(std::int32_t limit);
    QCoro::Task<void> ResetMetaTableAsync(std::vector<WFile> files);
    void RemoveOldMeta(std::int32_t limit);
    void CleanupIgnoredFiles(const std::vector<WFile>& files);

    QCoro::Task<void> CopyStreamAsync(QString key, QIODevice& stream, CancellationToken token);
    QCoro::Task<void> CopyFileAsync(QString key, WFile file, CancellationToken token);
    // Stores a temporary copy made for the store; a failed store deletes it.
    QCoro::Task<void> MoveCopyAsync(QString key, WFile copy, CancellationToken token);
    QCoro::Task<WFile> MoveAsync(QString key, WFile file, CancellationToken token);
    QCoro::Task<void> DeleteNowAsync(QString key);
    Value Read(const QString& key, const CancellationToken& token);
    void EnforceLimit(const QString& storedKey);
    void Evict(const MetaFile& record);

    static QString GenerateId();
    QCoro::Task<std::vector<WFile>> GetAllFiles() const;

    const QString m_cacheDirectory;
    std::atomic<std::int32_t> m_maxItemCount;
    Operation::KeyOperationContainer<QString, DiskCacheOperation> m_operationContainer;
    Operation::KeyOperationQueue<QString, OperationType> m_operationQueue;
    Operation::OperationQueue<int> m_loadQueue;
    MetaFileTable m_metaTable;
};

} // namespace Quorbel::IO
