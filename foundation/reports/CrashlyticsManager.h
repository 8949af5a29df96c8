#pragma once

#include "foundation/reports/CrashlyticsData.h"
#include "foundation/reports/ExceptionData.h"
#include "foundation/reports/ReportServer.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <mutex>
#include <optional>

namespace Quorbel {

// Crash reports: a failure becomes a JSON report with the pages shown, the
// recent requests and the device's figures. A report of a failure the program
// handled is posted at once; any other is kept in the local settings (one
// slot, the newest wins) and posted at the next start, then forgotten once the
// server has taken it.
//
// Reports go to "<analytics server>/crash". The server is the local setting
// AnalyticsServerKey; it must be https (or a loopback address); without a
// usable one nothing is sent and a kept report waits.
//
// Keys, tokens and the queries of addresses never reach a report: the
// request history keeps addresses without their query, and every text of a
// report is redacted before it is kept or sent.
//
// UI thread only, except where said.
class CrashlyticsManager {
public:
    CrashlyticsManager();

    static CrashlyticsManager& Instance();

    static inline const QString crashlityicsKey = QStringLiteral("crashlityicsKey");
    static inline const QString AnalyticsServerKey = ReportServer::AnalyticsServerKey;

    // The address reports are posted to; nothing when the setting is missing,
    // not an address, or neither https nor loopback.
    static std::optional<QUrl> CrashAddress();

    // Appends "<n>. <page>\n" to the page history; the page becomes lastPage.
    void AddToPageStack(const QString& pageName);
    const QString& pageStack() const { return m_pageStack; }
    const QString& lastPage() const { return m_lastPage; }

    // Keeps the JSON text of one analytics event; the ten newest stay.
    void LogEvent(const QString& eventJson);
    const QStringList& eventsList() const { return m_eventsList; }

    // Appends "<n>. RQ: <address>" (going out) or "<n>. RS: <address>" (an
    // answer), the address without its query; above 50 lines the oldest goes.
    // Any thread: requests are sent from worker threads too.
    void AddToRequestStack(const QString& requestUrl, bool isRequesGoing);
    QStringList requestStack() const;
    // "Request Stack:\n<lines>\n\nFunction Stack:\n<lines>".
    QString MoreInfo() const;

    // Milliseconds since 1970 as text, then "_" and the app instance id in
    // lower case when there is one.
    static QString GenerateSessionId();

    // Figures in MiB; until set, those recorded by the start-up banner.
    quint64 TotalMemory() const;
    quint64 AvailableMemory() const;
    quint64 FreeDiscSpace() const;
    void SetTotalMemory(quint64 value) { m_totalMemory = value; }
    void SetAvailableMemory(quint64 value) { m_availableMemory = value; }
    void SetFreeDiscSpace(quint64 value) { m_freeDiscSpace = value; }

    // The report for data, filled as far as the program's state allows.
    CrashlyticsData CreateJsonData(const ExceptionData& data) const;
    static QString Serialize(const CrashlyticsData& data);

    // Keeps the report of data in the one slot. With replaceStored false a
    // report already kept stays (a failed analytics upload must not push out
    // a real crash). Safe to call while the program is ending.
    void CacheCrashlityics(const ExceptionData& data, bool replaceStored = true);
    // Posts the report of data and keeps nothing, whatever the outcome.
    void SendCrashlityics(const ExceptionData& data);
    // Posts the kept report, if any, and forgets it once the server took it.
    // Never fails.
    QCoro::Task<void> CheckCrashlytics();
    // Posts one report; true when the server answered with success. Any
    // thread with an event loop.
    static QCoro::Task<bool> SendAsync(QString json);

private:
    QString m_pageStack;
    int m_pageNumber = 1;
    QString m_lastPage;
    QStringList m_eventsList;
    mutable std::mutex m_requestLock; // guards the request history
    QStringList m_requestStack;
    int m_requestNumber = 1;
    QStringList m_functionStack; // nothing fills it; the report still names it
    std::optional<quint64> m_totalMemory;
    std::optional<quint64> m_availableMemory;
    std::optional<quint64> m_freeDiscSpace;
};

} // namespace Quorbel
