/*
 * Asks the service for announcements and returns those whose ids are not yet in the local
 * settings. NewEntries sends the request and hands the answer to TakeUnseen, which filters it and
 * stores the longer id list before returning. The ids are kept as a JSON array with the oldest
 * first, so trimming cuts from the front.
 */
#include "home/page/WhatsNewCheck.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelWhatsNew, "quorbel.whatsnew")

namespace Quorbel {

namespace {

// A missing key gives an empty list, and so does stored text that is no JSON array.
QStringList SeenIds()
{
    QString stored;
    if (!LocalStorageManager::TryGetValue(WhatsNewCheck::SeenIdsKey, stored))
        return {};
    QStringList ids;
    for (const QJsonValue& id : QJsonDocument::fromJson(stored.toUtf8()).array())
        ids << id.toString();
    return ids;
}

void StoreSeenIds(QStringList ids)
{
    // With 203 ids, mid(3) drops the three oldest and keeps 200.
    if (ids.size() > WhatsNewCheck::MaxSeenIds)
        ids = ids.mid(ids.size() - WhatsNewCheck::MaxSeenIds);
    LocalStorageManager::SetValue(
        WhatsNewCheck::SeenIdsKey,
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
}

} // namespace

WhatsNewCheck& WhatsNewCheck::ForThisRun()
{
    static WhatsNewCheck check;
    return check;
}

QCoro::Task<WhatsNewCheck::Entries> WhatsNewCheck::NewEntries()
{
    if (m_asked)
        co_return {};
    // Set before the request, so a failed request uses up this run's question, and a call made
    // during the wait gets nothing.
    m_asked = true;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetWhatsNewUrl, RequestController::Type::Get);
        request.SetRequestProparties(RequestParameters{{QStringLiteral("version"), QStringLiteral("27")}});
        const HttpAnswer answer = co_await request.DoRequestAsync();
        const ResponceHandlerArray<WhatsNewData> handler(answer);
        if (handler.Error() || !handler.Result())
            co_return {};
        co_return TakeUnseen(handler.Result()->response());
    } catch (const std::exception& error) {
        qCInfo(QuorbelWhatsNew) << "no what's-new entries:" << error.what();
    }
    co_return {};
}

WhatsNewCheck::Entries WhatsNewCheck::TakeUnseen(const Entries& entries)
{
    QStringList seen = SeenIds();
    Entries unseen;
    for (const auto& entry : entries) {
        // The list grows inside the loop, so an id that comes twice in one answer is offered once.
        if (entry && !seen.contains(entry->id)) {
            unseen << entry;
            seen << entry->id;
        }
    }
    if (!unseen.isEmpty())
        StoreSeenIds(std::move(seen));
    return unseen;
}

} // namespace Quorbel
