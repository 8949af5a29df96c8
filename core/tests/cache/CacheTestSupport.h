#pragma once

#include "core/cache/DiskCache.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/files/FileTestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>

namespace Quorbel::Testing {

// The test cache folder: "Cache\T", below the temporary folder.
inline const QString CacheFolder = QStringLiteral("Cache\\T");
inline QString CacheDisk(const QString& name = {})
{
    return Temporary(QStringLiteral("Cache/T") + (name.isEmpty() ? QString() : u'/' + name));
}

// Rethrows how a task failed, for EXPECT_THROW.
template<typename T>
void Rethrow(const TaskOutcome<T>& outcome)
{
    if (outcome.Exception())
        std::rethrow_exception(outcome.Exception());
}

// Waits for the loads queued so far and the operations before them.
inline void WaitForLoad(const std::shared_ptr<IO::DiskCache>& cache) { Settle(cache->AllKeysAsync()).Value(); }

inline TaskOutcome<void> Store(const std::shared_ptr<IO::DiskCache>& cache, const QString& key, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Settle(cache->CopyToCacheAsync(key, buffer, {}));
}

// The bytes of key's entry; empty when there is none.
inline QByteArray Content(const std::shared_ptr<IO::DiskCache>& cache, const QString& key)
{
    const auto file = Settle(cache->GetObjectAsync(key, {})).Value();
    return file ? ReadFile(file->FileFullPath()) : QByteArray();
}

// Moves a file's modification time daysAgo days into the past.
inline void SetLastUse(const QString& absolutePath, int daysAgo)
{
    std::filesystem::last_write_time(std::filesystem::path(absolutePath.toStdString()),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * daysAgo));
}

} // namespace Quorbel::Testing
