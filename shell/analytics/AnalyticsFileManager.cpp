#include "shell/analytics/AnalyticsFileManager.h"

#include "shell/analytics/AnalyticsJsonCreator.h"

#include "core/cache/DiskCacheRegistry.h"
#include "core/files/WFile.h"

#include <QBuffer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorbel {

AnalyticsFileManager& AnalyticsFileManager::Instance()
{
    static AnalyticsFileManager instance;
    return instance;
}

AnalyticsFileManager::AnalyticsFileManager() : m_cache(IO::DiskCacheRegistry::GetDiskCache(CacheFolder, 200)) {}

QCoro::Task<void> AnalyticsFileManager::EnterSaveGate(TaskCompletionSource<bool>& mine)
{
    const std::optional<TaskCompletionSource<bool>> previous = m_lastSave;
    m_lastSave = mine;
    if (!previous)
        co_return;
    auto before = previous->Task();
    co_await before; // the gate is always completed, with true or false
}

QCoro::Task<void> AnalyticsFileManager::WriteEntry(QString key, QByteArray content)
{
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    auto copy = m_cache->CopyToCacheAsync(key, buffer, CancellationToken::None());
    co_await copy;
}

QCoro::Task<QString> AnalyticsFileManager::ReadEntry(QString key)
{
    try {
        auto lookup = m_cache->GetObjectAsync(key, CancellationToken::None());
        const std::optional<IO::WFile> file = co_await lookup;
        if (!file)
            co_return QString();
        QFile stream(file->FileFullPath());
        if (!stream.open(QIODevice::ReadOnly))
            co_return QString();
        co_return QString::fromUtf8(stream.readAll());
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<void> AnalyticsFileManager::SaveToFile(QString eventsJson, QString sessionId)
{
    auto save = SaveToFile(std::move(eventsJson), std::move(sessionId), 0);
    co_await save;
}

QCoro::Task<void> AnalyticsFileManager::SaveToFile(QString eventsJson, QString sessionId, qsizetype eventCount)
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    bool ok = true;
    try {
        auto events = WriteEntry(path, eventsJson.toUtf8());
        co_await events;
        m_storedCount = eventCount;
    } catch (...) {
        ok = false;
    }
    try {
        auto sid = WriteEntry(sidPath, sessionId.toUtf8());
        co_await sid;
    } catch (...) {
        ok = false;
    }
    mine.TrySetResult(ok);
}

QCoro::Task<std::pair<QString, QString>> AnalyticsFileManager::ReadFromFile()
{
    auto events = ReadEntry(path);
    const QString eventsText = co_await events;
    auto sid = ReadEntry(sidPath);
    const QString sessionId = co_await sid;
    co_return std::pair{sessionId, eventsText};
}

QCoro::Task<std::optional<QString>> AnalyticsFileManager::GetOldDataAsJsonAsync()
{
    auto take = TakeOldDataAsync();
    co_return (co_await take).Batch;
}

QCoro::Task<AnalyticsFileManager::TakenEvents> AnalyticsFileManager::TakeOldDataAsync()
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    TakenEvents taken;
    try {
        auto read = ReadFromFile();
        const auto [sessionId, eventsText] = co_await read;
        if (!eventsText.isEmpty()) {
            const QString batch = AnalyticsJsonCreator::Instance().CreateAnalyticsJson(eventsText, sessionId);
            auto deleteEvents = m_cache->DeleteAsync(path);
            co_await deleteEvents;
            taken = {batch, sessionId, m_storedCount};
            m_storedCount = 0;
            // The events are gone from the store: hand the batch on even if
            // the identifier cannot be deleted, or they would never be sent.
            try {
                auto deleteSid = m_cache->DeleteAsync(sidPath);
                co_await deleteSid;
            } catch (...) {
            }
        }
    } catch (...) {
        taken = {};
    }
    mine.TrySetResult(true);
    co_return taken;
}

QCoro::Task<void> AnalyticsFileManager::SaveOldJsonsToFile(QStringList jsons)
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    bool ok = true;
    try {
        nlohmann::json array = nlohmann::json::array();
        for (const QString& batch : jsons)
            array.push_back(batch.toStdString());
        auto write = WriteEntry(jsonPath,
                                QByteArray::fromStdString(array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        co_await write;
    } catch (...) {
        ok = false;
    }
    mine.TrySetResult(ok);
}

QCoro::Task<std::optional<QStringList>> AnalyticsFileManager::ReadOldJsonsFromFile()
{
    auto lookup = m_cache->GetObjectAsync(jsonPath, CancellationToken::None());
    const std::optional<IO::WFile> file = co_await lookup;
    if (!file)
        co_return std::nullopt;
    QFile stream(file->FileFullPath());
    if (!stream.open(QIODevice::ReadOnly))
        throw std::runtime_error("the pending analytics list cannot be opened");
    const auto json = nlohmann::json::parse(stream.readAll().toStdString(), nullptr, false);
    if (!json.is_array())
        throw std::runtime_error("the pending analytics list is not a JSON array");
    QStringList batches;
    for (const auto& item : json) {
        if (!item.is_string())
            throw std::runtime_error("the pending analytics list holds something other than texts");
        batches << QString::fromStdString(item.get<std::string>());
    }
    co_return batches;
}

QCoro::Task<void> AnalyticsFileManager::RemoveOldJsonsFromCache()
{
    auto remove = m_cache->DeleteAsync(jsonPath);
    co_await remove;
}

QCoro::Task<void> AnalyticsFileManager::SetAsideOldJsons()
{
    auto lookup = m_cache->GetObjectAsync(jsonPath, CancellationToken::None());
    const std::optional<IO::WFile> file = co_await lookup;
    if (file) {
        QFile stream(file->FileFullPath());
        if (stream.open(QIODevice::ReadOnly)) {
            auto keep = WriteEntry(unreadableJsonPath, stream.readAll());
            co_await keep;
        }
    }
    auto remove = RemoveOldJsonsFromCache();
    co_await remove;
}

} // namespace Quorbel
