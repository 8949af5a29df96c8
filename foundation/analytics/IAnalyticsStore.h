#pragma once

#include "foundation/analytics/AnalyticsData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

// Where an analytics manager keeps what must outlive the process: the
// current session's events and the batches waiting for upload.
class IAnalyticsStore {
public:
    virtual ~IAnalyticsStore() = default;

    struct TakenEvents {
        std::optional<QString> Batch;
        QString SessionId;
        // How many of that session's first events the batch holds, as far as
        // this process wrote them; 0 when another process did.
        qsizetype EventCount = 0;
    };

    // Keeps the session's events (records and their texts, in order); a
    // failed write is skipped: the events are written again with the next.
    virtual QCoro::Task<void> SaveEvents(QList<AnalyticsData> events, QStringList texts, QString sessionId) = 0;
    // The stored events as one batch, after which they are gone from the
    // store; no save runs meanwhile, so the count fits the batch.
    virtual QCoro::Task<TakenEvents> TakeOldDataAsync() = 0;

    virtual QCoro::Task<void> SaveOldJsonsToFile(QStringList jsons) = 0;
    // Nothing when there is no pending list; a list that cannot be read
    // fails with std::runtime_error.
    virtual QCoro::Task<std::optional<QStringList>> ReadOldJsonsFromFile() = 0;
    virtual QCoro::Task<void> RemoveOldJsonsFromCache() = 0;
    // Moves an unreadable pending list out of the way, keeping its bytes.
    virtual QCoro::Task<void> SetAsideOldJsons() = 0;
};

} // namespace Quorbel
