/*
 * Holds a cache's records in a hash and gives each new key a growing number, because a QHash keeps
 * no insertion order. Listings sort the entries by that number and copy out keys or records; the
 * order by last use is a stable sort on top of it. A reset reads the files in parallel on pool
 * threads but fills the table afterwards, in the order of the files given.
 */
#include "core/cache/MetaFileTable.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Quorbel::IO {

QCoro::Task<std::vector<WFile>> MetaFileTable::ResetMetaTable(std::vector<WFile> files)
{
    struct Read {
        std::shared_ptr<MetaFile> record;
        bool failed = false;
    };
    // Side by side on the pool: a load is mostly waiting for the file system.
    QFuture<Read> reading = QtConcurrent::mapped(QThreadPool::globalInstance(), files, [](const WFile& file) {
        // A failure becomes a flag, since an exception leaving this function would fail the whole
        // load and not just one file.
        try {
            return Read{MetaFile::ReadMetaFile(file), false};
        } catch (const std::exception&) {
            return Read{nullptr, true};
        }
    });
    // Awaited as a QFuture<void>: awaiting the typed future would read its
    // first result, which an empty folder does not have.
    co_await QFuture<void>(reading);
    const QList<Read> results = reading.results();

    // The old entries go only after the last suspension, so other code on this thread never sees a
    // half-filled table.
    m_table.clear();
    std::vector<WFile> unusable;
    // Result i belongs to file i, as mapped keeps its input order; of two files with the same key,
    // the first wins and the second is unusable.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& record = results[i].record;
        if (results[i].failed || !record || m_table.contains(record->Key))
            unusable.push_back(files[i]);
        else
            m_table.insert(record->Key, Entry{record->Key, record, m_nextOrder++});
    }
    co_return unusable;
}

std::shared_ptr<MetaFile> MetaFileTable::GetMetaFile(const QString& key) const
{
    if (key.isNull())
        return nullptr;
    const auto found = m_table.constFind(key);
    return found == m_table.cend() ? nullptr : found->record;
}

// The pointers lead into the hash and hold only until the table next changes.
std::vector<const MetaFileTable::Entry*> MetaFileTable::EntriesInOrder() const
{
    std::vector<const Entry*> entries;
    entries.reserve(m_table.size());
    for (const Entry& entry : m_table)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const Entry* x, const Entry* y) { return x->order < y->order; });
    return entries;
}

// The list is the caller's own, but the records in it are shared with the table.
std::vector<std::shared_ptr<MetaFile>> MetaFileTable::GetMetaFiles() const
{
    std::vector<std::shared_ptr<MetaFile>> records;
    for (const Entry* entry : EntriesInOrder())
        records.push_back(entry->record);
    return records;
}

std::vector<std::shared_ptr<MetaFile>> MetaFileTable::GetMetaFilesByLastUse() const
{
    std::vector<std::shared_ptr<MetaFile>> records = GetMetaFiles();
    std::stable_sort(records.begin(), records.end(), [](const auto& x, const auto& y) {
        // Two records without a time count as equal, which keeps the comparison a valid strict
        // order.
        if (!x->LastUse().isValid() || !y->LastUse().isValid())
            return !x->LastUse().isValid() && y->LastUse().isValid();
        return x->LastUse() < y->LastUse();
    });
    return records;
}

std::vector<QString> MetaFileTable::GetTableKeys() const
{
    std::vector<QString> keys;
    for (const Entry* entry : EntriesInOrder())
        keys.push_back(entry->key);
    return keys;
}

bool MetaFileTable::TryAddMetaFile(const QString& key, std::shared_ptr<MetaFile> file)
{
    if (key.isNull())
        throw std::invalid_argument("key: a meta record needs a key");
    const auto found = m_table.find(key);
    if (found != m_table.end()) {
        // The number stays: with a at 0 and b at 1, adding a again still lists it before b.
        found->record = std::move(file);
        return false;
    }
    m_table.insert(key, Entry{key, std::move(file), m_nextOrder++});
    return true;
}

bool MetaFileTable::Remove(const QString& key)
{
    return !key.isNull() && m_table.remove(key) > 0;
}

} // namespace Quorbel::IO
