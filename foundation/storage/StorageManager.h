#pragma once

#include "foundation/settings/LocalStorageKey.h"

#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "core/cache/DiskCache.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/files/FileAccess.h"
#include "core/files/FileMode.h"
#include "core/files/IOException.h"
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"
#include "core/json/DepthLimitedParse.h"

#include <nlohmann/json.hpp>

#include <QBuffer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Quorbel {

// Records too large for local settings (the shop's item list, recent searches,
// recent colours), one JSON file per key in the disk cache of the folder
// "cache\storageFiles" (at most 200 entries, the least recently used go first).
// One manager per record type; every type keeps keys of its own. Writes never
// fail towards the caller and reads answer the default of T on any failure.
template <typename T>
class StorageManager {
public:
    static constexpr std::int32_t MaxEntries = 200;

    // The manager of T, made on first use.
    static StorageManager& Instance()
    {
        static StorageManager instance;
        return instance;
    }

    // The completion signal of the most recent write: true when it was stored.
    std::optional<TaskCompletionSource<bool>> taskCompletionSource;

    // Stores the record under the key; waits first for the write that was the
    // most recent one when this one started.
    QCoro::Task<void> SetValue(QString key, T record)
    {
        if (taskCompletionSource) {
            auto previous = taskCompletionSource->Task();
            try {
                co_await previous;
            } catch (const std::exception&) {
                // An abandoned earlier write does not stop this one.
            }
        }
        const TaskCompletionSource<bool> signal;
        taskCompletionSource = signal;
        try {
            QBuffer stream;
            stream.setData(QByteArray::fromStdString(nlohmann::json(record).dump()));
            stream.open(QIODevice::ReadOnly);
            auto copying = m_diskCache->CopyToCacheAsync(key, stream, CancellationToken::None());
            co_await copying;
            IO::WriteFailures::Instance().Report({});
            signal.TrySetResult(true);
        } catch (const IO::IOException& error) {
            // Said once by the window: the list has no page to say it.
            IO::WriteFailures::Instance().Report(
                IO::WholeFile::FailureAt(error.Path(), QString::fromStdString(error.what())));
            signal.TrySetResult(false);
        } catch (const std::exception&) {
            signal.TrySetResult(false);
        }
    }

    // The record of the key; the default of T when none can be read.
    QCoro::Task<T> GetValue(QString key)
    {
        try {
            auto finding = m_diskCache->GetObjectAsync(key, CancellationToken::None());
            const std::optional<IO::WFile> file = co_await finding;
            if (!file)
                co_return T{};
            auto opening = file->OpenAsync(IO::FileMode::OpenOrCreate, IO::FileAccess::Read);
            const std::unique_ptr<QIODevice> stream = co_await opening;
            if (!stream)
                co_return T{};
            // A stored list is far shorter than this; one longer, or nested
            // past the bound of outside JSON, was not written by us.
            constexpr qint64 MaxRecordBytes = 16LL * 1024 * 1024;
            const QByteArray text = stream->read(MaxRecordBytes + 1);
            if (text.size() > MaxRecordBytes)
                co_return T{};
            co_return Json::ParseDepthLimited(text.constData(), text.constData() + text.size()).template get<T>();
        } catch (const std::exception&) {
            co_return T{};
        }
    }

    // Whether the cache holds an entry of the key; failures of the cache are passed on.
    QCoro::Task<bool> ContainsKey(QString key)
    {
        auto finding = m_diskCache->GetObjectAsync(key, CancellationToken::None());
        const std::optional<IO::WFile> file = co_await finding;
        co_return file.has_value();
    }

private:
    StorageManager() : m_diskCache(IO::DiskCacheRegistry::GetDiskCache(LocalStorageKey::CacheStorageKey, MaxEntries)) {}

    std::shared_ptr<IO::DiskCache> m_diskCache;
};

} // namespace Quorbel
