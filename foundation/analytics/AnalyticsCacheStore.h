#pragma once

#include "foundation/analytics/IAnalyticsStore.h"

#include "core/async/TaskCompletionSource.h"
#include "core/cache/DiskCache.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace Quorbel {

// The part the analytics stores share: a disk cache of a few entries, saves
// that run one after the other, and the pending list of batch texts (a JSON
// array of texts, oldest first) under its own key. UI thread only.
class AnalyticsCacheStore : public IAnalyticsStore {
public:
    QCoro::Task<void> SaveOldJsonsToFile(QStringList jsons) override;
    QCoro::Task<std::optional<QStringList>> ReadOldJsonsFromFile() override;
    QCoro::Task<void> RemoveOldJsonsFromCache() override;
    QCoro::Task<void> SetAsideOldJsons() override;

    const QString& PendingKey() const { return m_pendingKey; }
    // Where an unreadable pending list is kept: the pending key with
    // ".unreadable" after it.
    QString UnreadableKey() const { return m_pendingKey + QStringLiteral(".unreadable"); }

protected:
    AnalyticsCacheStore(const QString& cacheFolder, QString pendingKey);

    // The entry's text; empty when it is missing or cannot be read.
    QCoro::Task<QString> ReadEntry(QString key);
    // The entry's bytes; nothing when it is missing. Fails when it cannot be
    // opened.
    QCoro::Task<std::optional<QByteArray>> ReadEntryBytes(QString key);
    QCoro::Task<void> WriteEntry(QString key, QByteArray content);
    // The JSON text of json (invalid UTF-8 replaced) as the entry.
    QCoro::Task<void> WriteJsonEntry(QString key, nlohmann::json json);
    QCoro::Task<void> DeleteEntry(QString key);
    // Orders saves: each starts after the one started before it has ended;
    // the caller completes mine when its save is over.
    QCoro::Task<void> EnterSaveGate(TaskCompletionSource<bool>& mine);

private:
    std::shared_ptr<IO::DiskCache> m_cache;
    std::optional<TaskCompletionSource<bool>> m_lastSave;
    QString m_pendingKey;
};

} // namespace Quorbel
