#pragma once

#include "foundation/analytics/AnalyticsCacheStore.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

namespace Quorbel {

// What of the analytics outlives the process: the current session's events
// (one events text) with their session identifier, and the batches waiting
// for upload (a JSON array of batch texts, oldest first). Three entries of one
// disk cache. UI thread only.
class AnalyticsFileManager : public AnalyticsCacheStore {
public:
    static inline const QString CacheFolder = QStringLiteral("cache\\analyticsFilesQB\\");
    static inline const QString path = QStringLiteral("analyticsFilesCacheQB");
    static inline const QString sidPath = QStringLiteral("analyticsSIDCacheQB");
    static inline const QString jsonPath = QStringLiteral("oldJsonsFileCacheQB");
    // Where a pending list that cannot be read is set aside, so the cycles
    // go on and the data is still there to look at.
    static inline const QString unreadableJsonPath = jsonPath + QStringLiteral(".unreadable");

    static AnalyticsFileManager& Instance();
    AnalyticsFileManager();

    // Writes the events text and then the session identifier; a failed
    // write is skipped (the events are written again with the next one).
    QCoro::Task<void> SaveToFile(QString eventsJson, QString sessionId);
    // The same, noting that the text holds the first eventCount events of
    // that session, so a batch taken from it can say how many it took.
    QCoro::Task<void> SaveToFile(QString eventsJson, QString sessionId, qsizetype eventCount);
    // (session identifier, events text); each empty when missing or
    // unreadable.
    QCoro::Task<std::pair<QString, QString>> ReadFromFile();
    // The batch of the stored events, after which both entries are gone;
    // nothing when there are no stored events or the entries could not be
    // taken.
    QCoro::Task<std::optional<QString>> GetOldDataAsJsonAsync();

    QCoro::Task<TakenEvents> TakeOldDataAsync() override;
    QCoro::Task<void> SaveEvents(QList<AnalyticsData> events, QStringList texts, QString sessionId) override;

private:
    qsizetype m_storedCount = 0; // events in the stored text, when this process wrote it
};

} // namespace Quorbel
