/*
 * Keeps the session's events as a JSON array of records and turns them into one batch text when
 * they are taken. A take reads the array back, builds the batch, deletes the entry and only then
 * reports the batch with its session and count. Saves and takes wait at the inherited gate and
 * complete their own source at the end, even after a failure. The attributes and the header come
 * from the shared AnalyticsJsonCreator, while the events array is serialised here.
 */
#include "foundation/analytics/AnalyticsFileManagerOld.h"

#include "foundation/analytics/AnalyticsJsonCreator.h"
#include "foundation/analytics/Event.h"

#include "core/json/QtJson.h"

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorbel {

AnalyticsFileManagerOld& AnalyticsFileManagerOld::Instance()
{
    static AnalyticsFileManagerOld instance;
    return instance;
}

AnalyticsFileManagerOld::AnalyticsFileManagerOld() : AnalyticsCacheStore(CacheFolder, jsonPath) {}

QCoro::Task<void> AnalyticsFileManagerOld::SaveToFile(QList<AnalyticsData> dataList)
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    bool ok = true;
    try {
        // The whole list goes under one key each time, so the caller passes all the events to be
        // kept, not just the new ones.
        nlohmann::json array = nlohmann::json::array();
        // This pipeline records events without their attributes.
        for (const AnalyticsData& data : dataList)
            array.push_back({{"Data", nullptr},
                             {"EventName", data.EventName},
                             {"SessionId", data.SessionId},
                             {"Timestamp", data.Timestamp}});
        auto write = WriteJsonEntry(path, std::move(array));
        co_await write;
        // Holds the size of the last successful save in this process; after a restart it is 0
        // until the next save, even when stored events are found.
        m_storedCount = dataList.size();
    } catch (...) {
        ok = false;
        qDebug("Analytics SaveToFile function is failed ");
    }
    mine.TrySetResult(ok);
}

QCoro::Task<std::optional<QList<AnalyticsData>>> AnalyticsFileManagerOld::ReadFromFile()
{
    auto read = ReadEntryBytes(path);
    const std::optional<QByteArray> bytes = co_await read;
    // A missing entry gives no list, whereas a stored [] gives an empty one; TakeOldDataAsync
    // treats both as nothing to take.
    if (!bytes)
        co_return std::nullopt;
    const auto json = nlohmann::json::parse(bytes->toStdString(), nullptr, false);
    if (!json.is_array())
        throw std::runtime_error("the stored analytics events are not a JSON array");
    QList<AnalyticsData> events;
    for (const auto& item : json) {
        // The attributes are not read back, so Data stays unset. An array element that is not an
        // object makes value() throw, which fails the whole read.
        AnalyticsData data;
        data.EventName = item.value("EventName", nlohmann::json()).get<QString>();
        data.SessionId = item.value("SessionId", nlohmann::json()).get<QString>();
        data.Timestamp = item.value("Timestamp", nlohmann::json()).get<QString>();
        events.append(data);
    }
    co_return events;
}

QCoro::Task<void> AnalyticsFileManagerOld::SaveEvents(QList<AnalyticsData> events, QStringList, QString)
{
    // The ready-made texts and the session identifier are ignored, because each record carries its
    // own SessionId.
    auto save = SaveToFile(std::move(events));
    co_await save;
}

QCoro::Task<IAnalyticsStore::TakenEvents> AnalyticsFileManagerOld::TakeOldDataAsync()
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    TakenEvents taken;
    try {
        auto read = ReadFromFile();
        const std::optional<QList<AnalyticsData>> events = co_await read;
        if (events && !events->isEmpty()) {
            // One batch record: the attributes, the typed events and the
            // header of the events' session.
            nlohmann::json typed = nlohmann::json::array();
            // toLongLong gives 0 for a time stamp that is not a number, so such an event stays in
            // the batch.
            for (const AnalyticsData& data : *events)
                typed.push_back(Analytics::Event{{}, data.EventName, data.Timestamp.toLongLong()});
            // The first event's session stands for the whole batch; the SessionId of the others is
            // not looked at. The emptiness check above makes first() valid.
            const QString sessionId = events->first().SessionId;
            const auto& creator = AnalyticsJsonCreator::Instance();
            // The creator's parts are bare members, so the braces and commas are added here:
            // [{"attributes":[...],"events":[...],"header":{...}}].
            const QString batch = QStringLiteral("[{") + creator.CreateAttributesJson() + QStringLiteral(",\"events\":")
                + QString::fromStdString(typed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                + QLatin1Char(',') + creator.CreateAnalyticsHeaderJson(sessionId) + QStringLiteral("}]");
            // Deleting comes before taken is filled, so a failed deletion hands out no batch whose
            // events are still stored.
            auto remove = DeleteEntry(path);
            co_await remove;
            taken = {batch, sessionId, m_storedCount};
            m_storedCount = 0;
        }
    } catch (...) {
        taken = {};
    }
    mine.TrySetResult(true);
    co_return taken;
}

QCoro::Task<std::optional<QString>> AnalyticsFileManagerOld::GetOldDataAsJsonAsync()
{
    auto take = TakeOldDataAsync();
    co_return (co_await take).Batch;
}

} // namespace Quorbel
