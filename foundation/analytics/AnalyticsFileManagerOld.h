#pragma once

#include "foundation/analytics/AnalyticsCacheStore.h"

#include <QList>
#include <QString>

namespace Quorbel {

// The older analytics store: the session's events as a JSON list of event
// records ("Data", "EventName", "SessionId", "Timestamp") and the pending
// batch texts, in its own folder. The program does not start this pipeline;
// AnalyticsManagerOld runs over it.
class AnalyticsFileManagerOld : public AnalyticsCacheStore {
public:
    static inline const QString CacheFolder = QStringLiteral("cache\\analyticsQB\\");
    static inline const QString path = QStringLiteral("analyticsCacheQB");
    static inline const QString jsonPath = QStringLiteral("oldJsonsCacheQB");
    static inline const QString oldVersJsonPath = QStringLiteral("oldJsonCacheQB"); // named, never used

    static AnalyticsFileManagerOld& Instance();
    AnalyticsFileManagerOld();

    QCoro::Task<void> SaveToFile(QList<AnalyticsData> dataList);
    // Nothing when no events are stored; a list that cannot be read fails.
    QCoro::Task<std::optional<QList<AnalyticsData>>> ReadFromFile();
    // The stored events as one batch text (a list of one batch record), after
    // which they are gone; nothing when none are stored.
    QCoro::Task<std::optional<QString>> GetOldDataAsJsonAsync();

    QCoro::Task<void> SaveEvents(QList<AnalyticsData> events, QStringList texts, QString sessionId) override;
    QCoro::Task<TakenEvents> TakeOldDataAsync() override;

private:
    qsizetype m_storedCount = 0;
};

} // namespace Quorbel
