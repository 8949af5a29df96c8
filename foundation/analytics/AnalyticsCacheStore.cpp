/*
 * Keeps entries in a disk cache for the concrete stores and puts their saves in a queue made of
 * completion sources. A save enters through EnterSaveGate, waits for its predecessor, writes, and
 * then completes its own source, which releases the next one. The pending list uses the same entry
 * helpers and is one JSON array of strings.
 */
#include "foundation/analytics/AnalyticsCacheStore.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/files/WFile.h"

#include <QBuffer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcAnalyticsCacheStoreCaught, "quorbel.foundation.analytics")
} // namespace

namespace Quorbel {

AnalyticsCacheStore::AnalyticsCacheStore(const QString& cacheFolder, QString pendingKey)
    : m_cache(IO::DiskCacheRegistry::GetDiskCache(cacheFolder, 200)), m_pendingKey(std::move(pendingKey))
{
}

QCoro::Task<void> AnalyticsCacheStore::EnterSaveGate(TaskCompletionSource<bool>& mine)
{
    // The predecessor is copied out before mine takes its place, with no suspension in between, so
    // callers queue in the order they arrive. With saves A, B and C, B waits for A and C waits for
    // B, even when B has not begun to write.
    const std::optional<TaskCompletionSource<bool>> previous = m_lastSave;
    m_lastSave = mine;
    if (!previous)
        co_return;
    auto before = previous->Task();
    co_await before; // the gate is always completed, with true or false
}

QCoro::Task<void> AnalyticsCacheStore::WriteEntry(QString key, QByteArray content)
{
    // The buffer reads from content, which lives in this coroutine's frame, so both last until the
    // copy has been awaited.
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    auto copy = m_cache->CopyToCacheAsync(key, buffer, CancellationToken::None());
    co_await copy;
}

QCoro::Task<void> AnalyticsCacheStore::WriteJsonEntry(QString key, nlohmann::json json)
{
    auto write = WriteEntry(std::move(key), QByteArray::fromStdString(
                                                json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    co_await write;
}

QCoro::Task<void> AnalyticsCacheStore::DeleteEntry(QString key)
{
    auto remove = m_cache->DeleteAsync(key);
    co_await remove;
}

QCoro::Task<std::optional<QByteArray>> AnalyticsCacheStore::ReadEntryBytes(QString key)
{
    auto lookup = m_cache->GetObjectAsync(key, CancellationToken::None());
    const std::optional<IO::WFile> file = co_await lookup;
    if (!file)
        co_return std::nullopt;
    QFile stream(file->FileFullPath());
    if (!stream.open(QIODevice::ReadOnly))
        throw std::runtime_error("an analytics store entry cannot be opened");
    co_return stream.readAll();
}

QCoro::Task<QString> AnalyticsCacheStore::ReadEntry(QString key)
{
    // A failed read and a missing entry both end as a null text; code that must tell them apart
    // uses ReadEntryBytes.
    try {
        auto read = ReadEntryBytes(key);
        const std::optional<QByteArray> bytes = co_await read;
        co_return bytes ? QString::fromUtf8(*bytes) : QString();
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<void> AnalyticsCacheStore::SaveOldJsonsToFile(QStringList jsons)
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    bool ok = true;
    // A failure is noted in ok instead of leaving the coroutine, because a source that is never
    // completed would keep later saves waiting for ever.
    try {
        nlohmann::json array = nlohmann::json::array();
        for (const QString& batch : jsons)
            array.push_back(batch.toStdString());
        auto write = WriteJsonEntry(m_pendingKey, std::move(array));
        co_await write;
    } catch (...) {
        ok = false;
    }
    mine.TrySetResult(ok);
}

QCoro::Task<std::optional<QStringList>> AnalyticsCacheStore::ReadOldJsonsFromFile()
{
    auto read = ReadEntryBytes(m_pendingKey);
    const std::optional<QByteArray> bytes = co_await read;
    if (!bytes)
        co_return std::nullopt;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array, so the one check below covers both bad syntax and a wrong top-level type.
    const auto json = nlohmann::json::parse(bytes->toStdString(), nullptr, false);
    if (!json.is_array())
        throw std::runtime_error("the pending analytics list is not a JSON array");
    QStringList batches;
    for (const auto& item : json) {
        // One wrong item rejects the whole list: ["a",3] throws and does not return just a.
        if (!item.is_string())
            throw std::runtime_error("the pending analytics list holds something other than texts");
        batches << QString::fromStdString(item.get<std::string>());
    }
    co_return batches;
}

QCoro::Task<void> AnalyticsCacheStore::RemoveOldJsonsFromCache()
{
    auto remove = DeleteEntry(m_pendingKey);
    co_await remove;
}

QCoro::Task<void> AnalyticsCacheStore::SetAsideOldJsons()
{
    std::optional<QByteArray> bytes;
    try {
        auto read = ReadEntryBytes(m_pendingKey);
        bytes = co_await read;
    } catch (...) {
        qCInfo(lcAnalyticsCacheStoreCaught) << "AnalyticsCacheStore::SetAsideOldJsons carried on after"
                                            << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    // The copy is written before the original is deleted, so a failing write leaves the pending
    // entry in place. If the read failed there is nothing to copy, and the entry is still removed.
    if (bytes) {
        auto keep = WriteEntry(UnreadableKey(), *bytes);
        co_await keep;
    }
    auto remove = RemoveOldJsonsFromCache();
    co_await remove;
}

} // namespace Quorbel
