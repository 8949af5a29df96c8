#pragma once

#include "core/cache/MetaFile.h"
#include "core/files/WFile.h"

#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorbel::IO {

// The entries of a disk cache: key (exact text) to record, in the order they
// were added. Its reads hand out copies, so they never change under a caller.
// One thread; no lock.
class MetaFileTable {
public:
    // Rebuilds the table from the given meta files, read and checked on the
    // thread pool, and answers the files that could not be used: unreadable
    // or corrupt ones, a JSON null, and every file after the first for a key.
    QCoro::Task<std::vector<WFile>> ResetMetaTable(std::vector<WFile> files);

    // Null for a null or absent key.
    std::shared_ptr<MetaFile> GetMetaFile(const QString& key) const;
    // The records in the order they were added.
    std::vector<std::shared_ptr<MetaFile>> GetMetaFiles() const;
    // The records by last use, the oldest first (those without one before
    // all), equal times in the order they were added.
    std::vector<std::shared_ptr<MetaFile>> GetMetaFilesByLastUse() const;
    // The keys in the order they were added.
    std::vector<QString> GetTableKeys() const;
    // Puts the record under key: true when the key was new; a present key
    // keeps its place and gets the new record. A null key fails with
    // std::invalid_argument.
    bool TryAddMetaFile(const QString& key, std::shared_ptr<MetaFile> file);
    // False for a null or absent key. No file is touched.
    bool Remove(const QString& key);
    std::int32_t Count() const { return static_cast<std::int32_t>(m_table.size()); }

private:
    struct Entry {
        QString key;
        std::shared_ptr<MetaFile> record;
        std::uint64_t order = 0;
    };
    std::vector<const Entry*> EntriesInOrder() const;

    QHash<QString, Entry> m_table;
    std::uint64_t m_nextOrder = 0;
};

} // namespace Quorbel::IO
