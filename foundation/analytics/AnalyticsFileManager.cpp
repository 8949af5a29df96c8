/*
 * Stores the current session's events text and its session identifier as two cache entries and
 * later takes them back as one finished batch. Saving and taking both queue at the inherited save
 * gate, so a take does not run between the two writes of a save. m_storedCount lives only in
 * memory: a save sets it, and a take hands it on and resets it.
 */
#include "foundation/analytics/AnalyticsFileManager.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "foundation/analytics/AnalyticsJsonCreator.h"

#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcAnalyticsFileManagerCaught, "quorbel.foundation.analytics")
} // namespace

namespace Quorbel {

AnalyticsFileManager& AnalyticsFileManager::Instance()
{
    static AnalyticsFileManager instance;
    return instance;
}

AnalyticsFileManager::AnalyticsFileManager() : AnalyticsCacheStore(CacheFolder, jsonPath) {}

QCoro::Task<void> AnalyticsFileManager::SaveToFile(QString eventsJson, QString sessionId)
{
    // Without a count the text is noted as holding 0 events, and a later take reports that number.
    auto save = SaveToFile(std::move(eventsJson), std::move(sessionId), 0);
    co_await save;
}

QCoro::Task<void> AnalyticsFileManager::SaveEvents(QList<AnalyticsData> events, QStringList texts, QString sessionId)
{
    auto save = SaveToFile(AnalyticsJsonCreator::CreateAnalyticsEventsJson(texts), std::move(sessionId), events.size());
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
        // The count changes only after the events write has succeeded; a failed write leaves the
        // previous count.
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
    // Reached after success and failure alike, since the next save or take waits for this
    // completion.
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

QCoro::Task<IAnalyticsStore::TakenEvents> AnalyticsFileManager::TakeOldDataAsync()
{
    TaskCompletionSource<bool> mine;
    auto gate = EnterSaveGate(mine);
    co_await gate;
    TakenEvents taken;
    try {
        auto read = ReadFromFile();
        const auto [sessionId, eventsText] = co_await read;
        // ReadEntry gives an empty text for a missing and for an unreadable entry; in both cases
        // nothing is deleted and taken keeps its defaults.
        if (!eventsText.isEmpty()) {
            // The batch is built before anything is deleted, so the events stay stored if building
            // it throws.
            const QString batch = AnalyticsJsonCreator::Instance().CreateAnalyticsJson(eventsText, sessionId);
            auto deleteEvents = DeleteEntry(path);
            co_await deleteEvents;
            taken = {batch, sessionId, m_storedCount};
            m_storedCount = 0;
            // The events are gone from the store: hand the batch on even if
            // the identifier cannot be deleted, or they would never be sent.
            try {
                auto deleteSid = DeleteEntry(sidPath);
                co_await deleteSid;
            } catch (...) {
                qCInfo(lcAnalyticsFileManagerCaught) << "AnalyticsFileManager::TakeOldDataAsync carried on after"
                                                     << Quorbel::Diagnostics::ExceptionText(std::current_exception());
            }
        }
    } catch (...) {
        // Nothing is handed on when building the batch or deleting the events failed: events still
        // in the store would otherwise be sent again by a later take.
        taken = {};
    }
    mine.TrySetResult(true);
    co_return taken;
}

} // namespace Quorbel
