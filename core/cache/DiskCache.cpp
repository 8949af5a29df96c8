/*
 * Keeps files under text keys in one folder by driving three parts together: a keyed queue that
 * orders operations, a container that records which operation runs for a key, and a table of
 * records that says which files belong to which entry. Stores, deletes and lookups enter through
 * Queue and reach the table and the disk only when their turn comes. A store moves a finished file
 * into the folder, saves its record, and only then puts the record into the table. Loads go
 * through a queue of their own, pause the keyed queue, rebuild the table from the folder and
 * delete what no record names.
 */
#include "core/cache/DiskCache.h"

#include "core/async/OperationCanceledException.h"
#include "core/cache/AggregateException.h"
#include "core/diagnostics/DebugHelper.h"
#include "core/extensions/TaskExtension.h"
#include "core/files/DiskOperations.h"
#include "core/files/StoragePath.h"
#include "core/files/TempStream.h"

#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Quorbel::IO {
namespace {

using Operation::TaskExtension;

bool IsMetaFile(const WFile& file) { return file.FileExtention() == MetaFile::CacheFileExtention; }

// Awaits the task and logs whatever it throws instead of passing it on, for work whose result
// nobody awaits. Both parameters are taken by value so that they live in the coroutine's frame
// after the caller has returned.
QCoro::Task<void> ReportFailure(QCoro::Task<void> task, QString label)
{
    try {
        co_await task;
    } catch (...) {
        DebugHelper::Log(std::current_exception(), label);
    }
}

std::invalid_argument NegativeCount() { return std::invalid_argument("an entry count is never negative"); }

} // namespace

// Starts no load: LoadAsync calls shared_from_this, which throws until a shared_ptr owns the
// object. That is why Init is a separate step after construction.
DiskCache::DiskCache(Construction, QString cacheDirectory, std::int32_t maxItemCount)
    : m_cacheDirectory(std::move(cacheDirectory)), m_maxItemCount(maxItemCount)
{
    if (maxItemCount < 0)
        throw NegativeCount();
    ConfigOpertionQueue();
}

void DiskCache::ConfigOpertionQueue()
{
    // The rules apply between operations of the same key. Reads wait for writes and for other
    // reads; a write waits for reads but cancels writes, whether they still wait or already run.
    m_operationQueue.GetRule(OperationType::Read).Await = {OperationType::Write, OperationType::Read};
    auto& write = m_operationQueue.GetRule(OperationType::Write);
    write.Await = {OperationType::Read};
    write.CancelWaiting = {OperationType::Write};
    write.CancelRuning = {OperationType::Write};
}

void DiskCache::Init()
{
    // Nobody waits for the first load; its failure goes to the debug output.
    auto loading = ReportFailure(LoadAsync(m_maxItemCount), QStringLiteral("DiskCache load of ") + m_cacheDirectory);
}

// Only ever raises the limit, and neither loads nor evicts. A failed exchange puts the stored
// value into current, so the loop compares again: with 50 stored and 80 asked for, another thread
// that sets 100 in between ends the loop and 100 stays.
void DiskCache::RaiseMaxItemCount(std::int32_t maxItemCount)
{
    std::int32_t current = m_maxItemCount.load();
    while (maxItemCount > current && !m_maxItemCount.compare_exchange_weak(current, maxItemCount)) {
    }
}

// Passes work through two layers: the queue decides when it may start, then the container records
// it under its key while it runs, which is what EnforceLimit looks at to spare busy entries. The
// work functions capture a bare this, so the self captured here is what keeps the cache alive for
// them.
template<typename F>
auto DiskCache::Queue(const QString& key, OperationType type, CancellationToken token, F work)
{
    using T = Operation::Detail::TaskResultT<F, CancellationToken>;
    // A null key yields a failed task rather than a throw at the call. An empty key that is not
    // null passes here and is dealt with by the work itself.
    if (key.isNull())
        return TaskExtension::TaskFromException<T>(std::invalid_argument("key: a disk cache entry needs a key"));
    return m_operationQueue.AddAsync(
        key, type, std::move(token),
        [self = shared_from_this(), key, work = std::move(work)](CancellationToken queued) {
            return self->m_operationContainer.StartOperationAsync(key, std::move(queued), work);
        });
}

// The limit is read now, not when the load gets its turn, so a limit raised while the load waits
// does not change this load.
QCoro::Task<void> DiskCache::ReloadAsync() { return LoadAsync(m_maxItemCount); }

QCoro::Task<void> DiskCache::ReloadAsync(std::int32_t maxItemCount)
{
    if (maxItemCount < 0)
        return TaskExtension::TaskFromException(NegativeCount());
    // Set before the load is queued, so stores that finish ahead of it already evict down to the
    // new limit. A negative count has returned above and leaves the old limit in place.
    m_maxItemCount = maxItemCount;
    return LoadAsync(maxItemCount);
}

QCoro::Task<void> DiskCache::CleanUpAsync(std::int32_t liveItemCount)
{
    if (liveItemCount < 0)
        return TaskExtension::TaskFromException(NegativeCount());
    return LoadAsync(liveItemCount);
}

QCoro::Task<void> DiskCache::CopyToCacheAsync(QString key, QIODevice& stream, CancellationToken token)
{
    return Queue(key, OperationType::Write, std::move(token), [this, key, &stream](CancellationToken operation) {
        return CopyStreamAsync(key, stream, std::move(operation));
    });
}

QCoro::Task<void> DiskCache::CopyToCacheAsync(QString key, WFile file, CancellationToken token)
{
    return Queue(key, OperationType::Write, std::move(token), [this, key, file](CancellationToken operation) {
        return CopyFileAsync(key, file, std::move(operation));
    });
}

QCoro::Task<WFile> DiskCache::MoveToCacheAsync(QString key, WFile file, CancellationToken token)
{
    return Queue(key, OperationType::Write, std::move(token), [this, key, file](CancellationToken operation) {
        return MoveAsync(key, file, std::move(operation));
    });
}

QCoro::Task<void> DiskCache::DeleteAsync(QString key)
{
    // Queued as a write, so it cancels older stores of the key and a newer store can cancel it.
    // The token is checked only before the work begins; a deletion under way runs to its end.
    return Queue(key, OperationType::Write, CancellationToken::None(), [this, key](CancellationToken operation) {
        operation.ThrowIfCancellationRequested(); // superseded by a newer write of the key
        return DeleteNowAsync(key);
    });
}

QCoro::Task<DiskCache::Value> DiskCache::GetObjectAsync(QString key, CancellationToken token)
{
    return Queue(key, OperationType::Read, std::move(token), [this, key](CancellationToken operation) {
        // The lambda refers to operation, which lives only as long as this call, so Read has to
        // run before the call returns.
        return TaskExtension::ExecuteAndGetTask([&] { return Read(key, operation); });
    });
}

QCoro::Task<void> DiskCache::SetObjectAsync(QString key, Value value, CancellationToken token)
{
    if (key.isNull())
        co_return;
    if (!value) {
        auto deleting = DeleteAsync(key);
        co_await deleting;
        co_return;
    }
    auto moving = MoveToCacheAsync(key, *value, std::move(token));
    co_await moving;
}

QCoro::Task<std::vector<QString>> DiskCache::AllKeysAsync()
{
    // Goes through the queue although reading the table is immediate: a load's pause then holds it
    // back, and it cannot list a table that is half rebuilt. It bypasses the container, so
    // GetOperationInfo has no record of it.
    return m_operationQueue.AddAsync(AllKeysQueueKey, OperationType::Read, CancellationToken::None(),
                                     [self = shared_from_this()](CancellationToken) {
                                         return TaskExtension::ExecuteAndGetTask(
                                             [&] { return self->m_metaTable.GetTableKeys(); });
                                     });
}

std::shared_ptr<DiskCacheOperation> DiskCache::GetOperationInfo(const QString& key) const
{
    return m_operationContainer.GetOperationInfo(key);
}

QCoro::Task<void> DiskCache::LoadAsync(std::int32_t limit)
{
    // Every load uses the key 0, which puts them all in one line. They cannot share
    // m_operationQueue, because a load pauses that queue and would wait for itself.
    return m_loadQueue.AddAsync(0, CancellationToken::None(), [self = shared_from_this(), limit](CancellationToken) {
        return self->LoadNowAsync(limit);
    });
}

QCoro::Task<void> DiskCache::LoadNowAsync(std::int32_t limit)
{
    // Held until the queue has been started again; otherwise a failed load would leave every later
    // operation waiting. A failure in any step also skips the steps after it, so no file is
    // deleted on the strength of an incomplete table.
    std::exception_ptr failure;
    try {
        // Waits for the operations that run now; their failures are their callers'.
        auto pause = m_operationQueue.PauseAsync(false);
        auto pausing = TaskExtension::CompletionTaskAsync(std::move(pause));
        co_await pausing;
        // Nothing changes the folder while the queues are paused: one listing serves.
        auto listing = GetAllFiles();
        const std::vector<WFile> files = co_await listing;
        auto resetting = ResetMetaTableAsync(files);
        co_await resetting;
        // Has to come before the clean-up: it drops records only, and the clean-up then finds the
        // files of those entries without an owner and deletes them.
        RemoveOldMeta(limit);
        CleanupIgnoredFiles(files);
    } catch (...) {
        failure = std::current_exception();
    }
    m_operationQueue.Start();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> DiskCache::ResetMetaTableAsync(std::vector<WFile> files)
{
    std::erase_if(files, [](const WFile& file) { return !IsMetaFile(file); });
    // The unusable ones belong to no entry: the clean-up of this load deletes them.
    auto resetting = m_metaTable.ResetMetaTable(std::move(files));
    co_await resetting;
}

void DiskCache::RemoveOldMeta(std::int32_t limit)
{
    // With 12 records and a limit of 10 the excess is 2, and the two least recently used records,
    // at indexes 0 and 1, go.
    const std::int32_t excess = m_metaTable.Count() - limit;
    if (excess <= 0)
        return;
    const auto byLastUse = m_metaTable.GetMetaFilesByLastUse();
    for (std::int32_t i = 0; i < excess; ++i)
        m_metaTable.Remove(byLastUse[i]->Key);
}

void DiskCache::CleanupIgnoredFiles(const std::vector<WFile>& files)
{
    // Every file of an entry lies directly in the folder (a load drops a
    // record that names a file elsewhere), so names tell the files apart.
    QSet<QString> kept;
    kept.reserve(2 * m_metaTable.Count());
    for (const auto& record : m_metaTable.GetMetaFiles()) {
        kept.insert(WFile(record->FilePath()).FileName());
        kept.insert(WFile(record->CachedFilePath).FileName());
    }
    // Any listed file whose name is not kept is deleted, whoever put it there, so nothing else may
    // be stored in this folder.
    for (const WFile& file : files) {
        if (!kept.contains(file.FileName()))
            file.TryDeleteFileAsync();
    }
}

QCoro::Task<void> DiskCache::CopyStreamAsync(QString key, QIODevice& stream, CancellationToken token)
{
    // Checked before copying: MoveAsync returns early for an empty key without moving the file,
    // which would leave the temporary copy behind.
    if (key.isEmpty())
        co_return;
    auto copying = TempStream::CopyToTempFileAsync(stream, token);
    auto storing = MoveCopyAsync(key, co_await copying, token);
    co_await storing;
}

QCoro::Task<void> DiskCache::CopyFileAsync(QString key, WFile file, CancellationToken token)
{
    if (key.isEmpty())
        co_return;
    auto copying = file.CopyFileAsync(TempStream::GenerateTempFilePath(), token);
    auto storing = MoveCopyAsync(key, co_await copying, token);
    co_await storing;
}

QCoro::Task<void> DiskCache::MoveCopyAsync(QString key, WFile copy, CancellationToken token)
{
    std::exception_ptr failure;
    try {
        auto moving = MoveAsync(key, copy, token);
        co_await moving;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        copy.TryDeleteFileAsync(); // moved back to where it was made
        std::rethrow_exception(failure);
    }
}

QCoro::Task<WFile> DiskCache::MoveAsync(QString key, WFile file, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    if (file.FilePath().isEmpty() || key.isEmpty())
        co_return file;
    // A copy of the entry's record: the one in the table stays as it is
    // until the new one is complete.
    const auto existing = m_metaTable.GetMetaFile(key);
    const auto record = existing ? std::make_shared<MetaFile>(*existing) : std::make_shared<MetaFile>();
    record->Key = key;
    const QString originalPath = file.FilePath();
    std::exception_ptr failure;
    try {
        // The generated name is new for each store, so the file never lands on the data file of
        // the entry it replaces, and that entry stays usable if this store fails.
        auto moving = file.MoveFileAsync(StoragePath::Combine(m_cacheDirectory, GenerateId()));
        co_await moving;
        // The last check: a cancellation that arrived during the move is still undone below, while
        // one that arrives after the record is saved has no effect.
        token.ThrowIfCancellationRequested();
        record->CachedFilePath = file.FilePath();
        record->OriginSources = file.OriginSources;
        // Written whole or not at all; once written the store is done.
        auto saving = record->SaveAsync(m_cacheDirectory);
        co_await saving;
    } catch (...) {
        // Kept for later because a catch block cannot contain co_await, and the undo has to await
        // a move.
        failure = std::current_exception();
    }
    if (failure) {
        // The path differs only if the move took place; when the move itself failed there is
        // nothing to undo.
        if (file.FilePath() != originalPath) {
            std::exception_ptr undoFailure;
            try {
                auto undoing = file.MoveFileAsync(originalPath);
                co_await undoing;
            } catch (...) {
                undoFailure = std::current_exception();
            }
            if (undoFailure)
                throw AggregateException("exeption cancaling taransation", {undoFailure, failure});
        }
        std::rethrow_exception(failure);
    }
    record->MarkUsed();
    if (m_metaTable.TryAddMetaFile(key, record))
        EnforceLimit(key);
    // The replaced entry's data file belongs to nobody now; without this a
    // key written again and again would leave a file behind each time
    // until the next load.
    if (existing && existing->CachedFilePath != record->CachedFilePath)
        WFile(existing->CachedFilePath).TryDeleteFileAsync();
    co_return file;
}

QCoro::Task<void> DiskCache::DeleteNowAsync(QString key)
{
    const auto record = m_metaTable.GetMetaFile(key);
    if (!record)
        co_return;
    // A meta file that cannot be deleted keeps its entry.
    auto deleting = WFile(record->FilePath()).DeleteFileAsync();
    // The meta file goes first. If the program stops after this, the data file left over has no
    // record and the next load deletes it.
    co_await deleting;
    m_metaTable.Remove(key);
    WFile(record->CachedFilePath).TryDeleteFileAsync();
}

DiskCache::Value DiskCache::Read(const QString& key, const CancellationToken& token)
{
    token.ThrowIfCancellationRequested();
    const auto record = m_metaTable.GetMetaFile(key);
    if (!record)
        return std::nullopt;
    // A data file removed behind the cache's back (a cleaner, the user) is a
    // miss, so the next link fetches the entry again instead of every later
    // lookup failing on the missing file.
    if (!QFileInfo(record->CachedFile().FileFullPath()).isFile()) {
        m_metaTable.Remove(key);
        WFile(record->FilePath()).TryDeleteFileAsync();
        return std::nullopt;
    }
    record->MarkUsed();
    // Refers to the file in the folder, not to a copy, so a later write, deletion or eviction of
    // the entry can remove it after the read has ended.
    return record->CachedFile();
}

// Example with a limit of 3 and records A, B, C, D from least to most recently used, where D was
// just stored and A is being read: A is skipped, B is evicted, and the count of 3 ends the loop.
// If every other entry is busy the table stays above the limit until a later store or load.
void DiskCache::EnforceLimit(const QString& storedKey)
{
    if (m_metaTable.Count() <= m_maxItemCount)
        return;
    for (const auto& record : m_metaTable.GetMetaFilesByLastUse()) {
        if (m_metaTable.Count() <= m_maxItemCount)
            break;
        // The entry just stored stays, and so does any entry an operation works on.
        if (record->Key == storedKey || m_operationContainer.GetOperationInfo(record->Key))
            continue;
        m_metaTable.Remove(record->Key);
        Evict(*record);
    }
}

// Deletes files only; the record must already be out of the table, or lookups would still find the
// entry.
void DiskCache::Evict(const MetaFile& record)
{
    WFile(record.FilePath()).TryDeleteFileAsync();
    WFile(record.CachedFilePath).TryDeleteFileAsync();
}

QString DiskCache::GenerateId() { return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".chxx"); }

QCoro::Task<std::vector<WFile>> DiskCache::GetAllFiles() const { return WFile::GetFilesAsync(m_cacheDirectory); }

} // namespace Quorbel::IO
