#pragma once

#include "foundation/analytics/AnalyticsAttributes.h"
#include "foundation/analytics/AnalyticsData.h"

#include "platform/ui/DispatcherTimer.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

class CrashlyticsManager;
class IAnalyticsStore;

// Records analytics events and sends them in batches. One session per
// process, opened by the session check at start: what earlier runs left is
// sent first, then the session's first events (install or update, then open)
// are recorded. Every event is kept in memory and in the store, so a run that
// ends before its next send loses nothing; every 120 seconds the events so far
// become one batch, and batches that cannot be sent wait in the store (at
// most MaxPendingBatches, the oldest dropped first) for the next cycle.
//
// An event recorded while a cycle runs is neither sent twice nor lost: a
// cycle drops from memory only the events its batch took. One cycle runs at a
// time; asking for one meanwhile runs one more after it. Batches go to the analytics server setting (see ReportServer); with
// none set, events are kept and nothing is sent.
//
// UI thread only.
class AnalyticsManager : public QObject {
    Q_OBJECT

public:
    // keepsAttributes false records events without their attributes (the
    // older pipeline over AnalyticsFileManagerOld does).
    AnalyticsManager(IAnalyticsStore& store, CrashlyticsManager& crashes, QObject* parent = nullptr,
                     bool keepsAttributes = true);

    static AnalyticsManager& Instance();

    // The logging switch applied when the manager is made: with a value it
    // is stored under IsCanLogKey; without one the stored switch is read back
    // (on when nothing is stored).
    static inline std::optional<bool> CanLog;
    static inline const QString IsCanLogKey = QStringLiteral("IsCanLogKey");
    static inline const QString appVersionKey = QStringLiteral("appVersionKey");
    static constexpr int MaxPendingBatches = 100;
    static constexpr std::chrono::seconds SendInterval{120};

    bool IsLogInfo() const { return m_isLogInfo; }
    // The user's switch: stored, and in force at once and at every start.
    void SetLogInfo(bool on);

    QString SessionId;
    bool SessionStart = false;
    const QStringList& DataList() const { return m_dataList; }
    bool IsTimerRunning() const { return m_timer.IsEnabled(); }

    // The session check of a new process: a cycle that opens a session.
    void CheckSession();
    void NewSession();
    // Records one event; before the first session nothing is recorded.
    QCoro::Task<void> LogEvent(QString eventName, std::optional<AnalyticsAttributes> data);
    // One send cycle, started and not awaited.
    void SendAnalytics(bool canCreateNewSession);
    QCoro::Task<void> SendAnalyticsAsync(bool canCreateNewSession);
    // One cycle without the session handling, its failure handed to the
    // caller instead of a crash report.
    QCoro::Task<void> SendAnayticsFromBackground();
    void Timer_Tick();
    void StartTimer();
    void StopTimer();
    // A failed cycle becomes a handled crash report, never in place of a
    // stored one.
    void CrashlyticsHandler();

    // Uploads one batch; true when the server took it.
    static QCoro::Task<bool> IsAnalyticsSend(QString json);

    // The installed version as "major.minor.build.revision".
    static QString PackageVersionText();

signals:
    // A send cycle has ended (tests wait for it).
    void SendCycleEnded();

private:
    QString GenerateSessionId();
    QCoro::Task<void> LogFirstAnalytics();
    QCoro::Task<void> RunCycle(bool canCreateNewSession, bool propagateFailure = false);
    QCoro::Task<void> StoreEvents();
    // Drops the first count events, which a batch took, and stores the rest.
    QCoro::Task<void> ForgetSent(qsizetype count);

    IAnalyticsStore& m_store;
    CrashlyticsManager& m_crashes;
    const bool m_keepsAttributes;
    bool m_isLogInfo = true;
    QStringList m_dataList;
    QList<AnalyticsData> m_records; // the events of m_dataList, in the same order
    std::optional<QStringList> m_oldJsons;
    Platform::DispatcherTimer m_timer;
    QString m_suspendTime;
    bool m_cycleRunning = false;
    bool m_cycleAgain = false;
    bool m_cycleAgainNewSession = false;
};

} // namespace Quorbel
