/*
 * Events go from LogEvent into two parallel lists in memory and on to the store. A send cycle then
 * takes the stored batch, appends it to the pending list, saves that list, uploads its entries one
 * by one and forgets the events the batch held. SendAnalyticsAsync uses shared flags to keep its
 * cycles from overlapping, while RunCycle does the work and opens a session when asked. NewSession
 * has to run before the first event, because it sets both the session id and the gate that
 * LogEvent checks.
 */
#include "foundation/analytics/AnalyticsManager.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "foundation/analytics/AnalyticsData.h"
#include "foundation/analytics/AnalyticsFileManager.h"
#include "foundation/analytics/IAnalyticsStore.h"
#include "foundation/analytics/AnalyticsJsonCreator.h"
#include "foundation/analytics/AnalyticsLogger.h"

#include "foundation/helpers/DateTimeUtils.h"
#include "foundation/info/AppInfo.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/reports/ReportServer.h"
#include "foundation/settings/LocalStorageManager.h"

#include "core/async/FireAndForget.h"

#include <QtGlobal>

namespace {
Q_LOGGING_CATEGORY(lcAnalyticsManagerCaught, "quorbel.foundation.analytics")
} // namespace

namespace Quorbel {

// CanLog is read only here, so setting it after construction changes nothing for this manager. The
// timer gets its interval but is not started; NewSession or StartTimer does that.
AnalyticsManager::AnalyticsManager(IAnalyticsStore& store, CrashlyticsManager& crashes, QObject* parent,
                                   bool keepsAttributes)
    : QObject(parent), m_store(store), m_crashes(crashes), m_keepsAttributes(keepsAttributes), m_timer(this)
{
    m_isLogInfo = true;
    if (CanLog) {
        m_isLogInfo = *CanLog;
        LocalStorageManager::SetValue(IsCanLogKey, *CanLog);
    } else {
        bool stored = true;
        try {
            if (LocalStorageManager::TryGetValue(IsCanLogKey, stored))
                m_isLogInfo = stored;
        } catch (const std::exception&) {
            // A switch of another type counts as never set.
        }
    }
    m_timer.SetInterval(SendInterval);
    connect(&m_timer, &Platform::DispatcherTimer::Tick, this, &AnalyticsManager::Timer_Tick);
}

AnalyticsManager& AnalyticsManager::Instance()
{
    static AnalyticsManager* instance =
        new AnalyticsManager(AnalyticsFileManager::Instance(), CrashlyticsManager::Instance()); // lives for the process
    return *instance;
}

// Switching off stops new records only: events already in memory or in the store are kept, and
// cycles still send them.
void AnalyticsManager::SetLogInfo(bool on)
{
    m_isLogInfo = on;
    LocalStorageManager::SetValue(IsCanLogKey, on);
}

// Also opens the gate in LogEvent through SessionStart. With the time 1700000000000 and the
// instance id "AB12" the result is "1700000000000_ab12"; without an instance id it is the time
// alone.
QString AnalyticsManager::GenerateSessionId()
{
    SessionStart = true;
    QString id = DateTimeUtils::GetTimestampMs();
    if (AppInfo::IsInitialized())
        if (const auto instance = AppInfo::Current().AppInctanceId())
            id += QLatin1Char('_') + instance->toLower();
    return id;
}

QString AnalyticsManager::PackageVersionText()
{
    if (!AppInfo::IsInitialized())
        return QStringLiteral("0.0.0.0");
    const QVersionNumber& version = AppInfo::Current().AppVersion;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.segmentAt(0))
        .arg(version.segmentAt(1))
        .arg(version.segmentAt(2))
        .arg(version.segmentAt(3));
}

void AnalyticsManager::CheckSession()
{
    try {
        SendAnalytics(true);
    } catch (...) {
        NewSession();
    }
}

void AnalyticsManager::NewSession()
{
    // Both lists are emptied before the id changes, so no record of the previous session is stored
    // under the new one.
    m_dataList.clear();
    m_records.clear();
    SessionId = GenerateSessionId();
    FireAndForget(LogFirstAnalytics());
    // A running timer is left alone, so a new session does not restart its current interval.
    if (!m_timer.IsEnabled())
        m_timer.Start();
}

QCoro::Task<void> AnalyticsManager::LogFirstAnalytics()
{
    QString stored;
    try {
        LocalStorageManager::TryGetValue(appVersionKey, stored);
    } catch (const std::exception&) {
        // An unreadable version counts as none, which leads to the install event below.
        stored.clear();
    }
    const QString current = PackageVersionText();
    AnalyticsLogger catalogue(*this);
    if (stored.isEmpty()) {
        auto install = catalogue.AppInstall(QString());
        co_await install;
        // The version is written only after the event has been awaited; a run that ends in between
        // logs the install again at the next start.
        LocalStorageManager::SetValue(appVersionKey, current);
    } else if (stored != current) {
        auto update = catalogue.AppUpdate();
        co_await update;
        LocalStorageManager::SetValue(appVersionKey, current);
    }
    auto open = catalogue.AppOpen(QString());
    co_await open;
    // When NewSession was called from inside a cycle that is still running, this request only sets
    // the flag for a following cycle.
    SendAnalytics(false);
}

QCoro::Task<void> AnalyticsManager::LogEvent(QString eventName, std::optional<AnalyticsAttributes> data)
{
    if (!m_isLogInfo || !SessionStart)
        co_return;
    AnalyticsData record;
    record.EventName = eventName;
    if (m_keepsAttributes)
        record.Data = std::move(data);
    record.SessionId = SessionId;
    record.Timestamp = DateTimeUtils::GetTimestampMs();
    // The text is made before the record is moved into m_records, since the move may leave it
    // empty.
    const QString text = AnalyticsJsonCreator::ConvertEventToJson(record);
    // Nothing suspends between the two appends, so the lists have equal length whenever other code
    // runs, and one count can trim both.
    m_dataList.append(text);
    m_records.append(std::move(record));
    m_crashes.LogEvent(text);
    // Hands the store the full lists, not just the new event.
    auto save = StoreEvents();
    co_await save;
}

QCoro::Task<void> AnalyticsManager::StoreEvents()
{
    auto save = m_store.SaveEvents(m_records, m_dataList, SessionId);
    co_await save;
}

void AnalyticsManager::SendAnalytics(bool canCreateNewSession)
{
    FireAndForget(SendAnalyticsAsync(canCreateNewSession));
}

// A caller that finds a cycle running returns at once, so awaiting this does not mean that its
// events have been sent. Three requests during one cycle lead to one further cycle, which opens a
// session if any of them asked for it.
QCoro::Task<void> AnalyticsManager::SendAnalyticsAsync(bool canCreateNewSession)
{
    if (m_cycleRunning) {
        // Two cycles over one pending list would send its batches twice: the
        // running one is followed by one more instead.
        m_cycleAgain = true;
        m_cycleAgainNewSession = m_cycleAgainNewSession || canCreateNewSession;
        co_return;
    }
    m_cycleRunning = true;
    bool newSession = canCreateNewSession;
    do {
        // Cleared before the run, so that a request arriving while it is suspended is seen by the
        // loop condition.
        m_cycleAgain = false;
        m_cycleAgainNewSession = false;
        auto run = RunCycle(newSession);
        co_await run;
        newSession = m_cycleAgainNewSession;
        emit SendCycleEnded();
    } while (m_cycleAgain);
    m_cycleRunning = false;
}

QCoro::Task<void> AnalyticsManager::ForgetSent(qsizetype count)
{
    if (count <= 0)
        co_return;
    // Batches take events from the front, so with 5 in memory and a count of 3 the last 2 stay.
    // qMin covers lists that were emptied while the cycle was suspended.
    m_dataList.remove(0, qMin(count, m_dataList.size()));
    m_records.remove(0, qMin(count, m_records.size()));
    // The store gave up those events with the batch; what was recorded since
    // goes back in, on its own.
    if (m_dataList.isEmpty())
        co_return;
    auto save = StoreEvents();
    co_await save;
}

QCoro::Task<void> AnalyticsManager::SendAnayticsFromBackground()
{
    // The failure is rethrown only after RunCycle has put its events back in order. No
    // SendCycleEnded follows, as that signal comes from the loop in SendAnalyticsAsync.
    auto run = RunCycle(false, true);
    co_await run;
}

QCoro::Task<void> AnalyticsManager::RunCycle(bool canCreateNewSession, bool propagateFailure)
{
    std::exception_ptr failure;
    bool sessionOpened = false;
    qsizetype taken = 0;
    bool batchKept = false;
    bool completed = false;
    try {
        // co_await is not allowed inside a catch handler, so the handler only sets a flag and the
        // awaiting is done after it.
        bool unreadable = false;
        try {
            auto read = m_store.ReadOldJsonsFromFile();
            m_oldJsons = co_await read;
        } catch (const std::exception& e) {
            qWarning("quorbel: the pending analytics list cannot be read and is set aside: %s", e.what());
            unreadable = true;
        }
        if (unreadable) {
            // Set aside, not retried for ever: the cycles go on without it.
            auto aside = m_store.SetAsideOldJsons();
            co_await aside;
            m_oldJsons.reset();
        }

        auto take = m_store.TakeOldDataAsync();
        const IAnalyticsStore::TakenEvents newBatch = co_await take;
        // Only a batch of the current session has its events in memory. For one left by an earlier
        // session the count stays 0 and nothing is dropped from the lists.
        if (newBatch.Batch && newBatch.SessionId == SessionId)
            taken = newBatch.EventCount;

        if (!m_oldJsons) {
            if (!newBatch.Batch || newBatch.Batch->isEmpty()) {
                if (canCreateNewSession) {
                    // Set before the call, so that a NewSession that throws is not tried a second
                    // time at the end.
                    sessionOpened = true;
                    NewSession();
                }
                co_return;
            }
            m_oldJsons = QStringList();
        }
        if (newBatch.Batch && !newBatch.Batch->isEmpty())
            m_oldJsons->append(*newBatch.Batch);
        if (m_oldJsons->size() > MaxPendingBatches) {
            // New batches are appended at the end, so the oldest are at the front: of 103 entries
            // the first 3 go.
            const qsizetype dropped = m_oldJsons->size() - MaxPendingBatches;
            m_oldJsons->remove(0, dropped);
            qWarning("quorbel: %lld analytics batches waited too long and were dropped", static_cast<long long>(dropped));
        }

        const qsizetype noted = m_oldJsons->size();
        // Saved before any upload, so a run that ends while sending still finds the batch in the
        // pending list.
        auto keep = m_store.SaveOldJsonsToFile(*m_oldJsons);
        co_await keep;
        batchKept = true;

        bool failed = false;
        // The server is read once per cycle, not once per batch.
        const std::optional<QUrl> server = ReportServer::Address(QStringLiteral("/"));
        // Loops over a copy, because sent batches are removed from m_oldJsons on the way. Without
        // a server each batch counts as failed and stays.
        for (const QString& batch : QStringList(*m_oldJsons)) {
            bool sent = false;
            if (server) {
                auto upload = ReportServer::PostAsync(*server, batch);
                sent = co_await upload;
            }
            if (sent)
                m_oldJsons->removeOne(batch);
            else
                failed = true;
        }
        if (m_oldJsons->isEmpty()) {
            m_oldJsons.reset();
            auto remove = m_store.RemoveOldJsonsFromCache();
            // Written again only if something was sent: with 3 noted and 1 left the file is
            // replaced, with all 3 left it already matches.
            co_await remove;
        } else if (failed && m_oldJsons->size() != noted) {
            auto rest = m_store.SaveOldJsonsToFile(*m_oldJsons);
            co_await rest;
        }

        // Runs even when uploads failed, since the pending list now holds the batch.
        auto forget = ForgetSent(taken);
        co_await forget;
        completed = true;
        if (canCreateNewSession) {
            sessionOpened = true;
            NewSession();
        }
    } catch (...) {
        if (propagateFailure)
            failure = std::current_exception();
        else
            CrashlyticsHandler();
    }
    // The recovery awaits the store, so it stands after the handler and not in it.
    if (!completed && taken > 0) {
        if (batchKept) {
            // The batch is safe in the pending list: only what came after it
            // stays in memory.
            auto forget = ForgetSent(taken);
            co_await forget;
        } else {
            // The batch left the store but never reached the pending list;
            // the events are still in memory, so store them again.
            auto restore = StoreEvents();
            co_await restore;
        }
    }
    // A failed cycle still opens the session it was asked for; otherwise LogEvent might go on
    // recording nothing.
    if (canCreateNewSession && !sessionOpened)
        NewSession();
    if (failure)
        std::rethrow_exception(failure);
}

// A tick sends within the current session and never opens a new one.
void AnalyticsManager::Timer_Tick()
{
    try {
        SendAnalytics(false);
    } catch (...) {
        qCInfo(lcAnalyticsManagerCaught) << "AnalyticsManager::Timer_Tick carried on after"
                                         << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
}

void AnalyticsManager::StopTimer()
{
    m_suspendTime = DateTimeUtils::GetTimestamp();
    m_timer.Stop();
}

void AnalyticsManager::StartTimer()
{
    // A start without an earlier stop counts as a long pause: a new session.
    const qint64 now = DateTimeUtils::GetTimestamp().toLongLong();
    bool parsed = false;
    const qint64 suspended = m_suspendTime.toLongLong(&parsed);
    // The times are in whole seconds: stopped at 1000, a start at 1015 keeps the session and one
    // at 1016 runs the session check.
    if (!parsed || now - suspended > 15)
        CheckSession();
    m_timer.Start();
}

void AnalyticsManager::CrashlyticsHandler()
{
    m_crashes.CacheCrashlityics({QStringLiteral("NULLREF"), QStringLiteral("Send Analytics"), true, QString()},
                                false);
}

QCoro::Task<bool> AnalyticsManager::IsAnalyticsSend(QString json)
{
    const auto server = ReportServer::Address(QStringLiteral("/"));
    // A missing server gives the same answer as a refused upload.
    if (!server)
        co_return false;
    auto post = ReportServer::PostAsync(*server, std::move(json));
    co_return co_await post;
}

} // namespace Quorbel
