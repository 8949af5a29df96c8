/*
 * Collects what the program was doing (pages, events, requests) and joins it with the facts of a
 * failure into a redacted report. CreateJsonData gathers the fields and Serialize makes text of
 * them; from there the text is either stored by CacheCrashlityics or posted at once by
 * SendCrashlityics. CheckCrashlytics picks up a stored text later and removes it only after a
 * successful post. The request history has a lock because worker threads add to it; the other
 * histories have none.
 */
#include "foundation/reports/CrashlyticsManager.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "foundation/reports/ReportRedaction.h"
#include "foundation/reports/ReportServer.h"

#include "foundation/info/SessionInfo.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "foundation/info/AppInfo.h"
#include "foundation/info/CultureCodes.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/settings/LocalStorageManager.h"

#include "core/async/FireAndForget.h"

namespace {
Q_LOGGING_CATEGORY(lcCrashlyticsManagerCaught, "quorbel.foundation.reports")
} // namespace

namespace Quorbel {

namespace {

constexpr int EventsKept = 10;
// Compared before the new line is added: a list of 50 lines still grows to 51, and from then on
// each addition drops one line first, so it stays at 51.
constexpr qsizetype RequestLinesBeforeDrop = 50;

} // namespace

CrashlyticsManager::CrashlyticsManager() = default;

CrashlyticsManager& CrashlyticsManager::Instance()
{
    // Built on first use; the language makes that first call good for several threads at once,
    // which matters because requests are recorded from worker threads.
    static CrashlyticsManager instance;
    return instance;
}

std::optional<QUrl> CrashlyticsManager::CrashAddress() { return ReportServer::Address(QStringLiteral("/crash")); }

void CrashlyticsManager::AddToPageStack(const QString& pageName)
{
    // Two calls with "Home" and "Editor" leave "1. Home\n2. Editor\n". This one string becomes the
    // path field of a report.
    m_pageStack += QString::number(m_pageNumber) + QStringLiteral(". ") + pageName + QLatin1Char('\n');
    ++m_pageNumber;
    m_lastPage = pageName;
}

void CrashlyticsManager::LogEvent(const QString& eventJson)
{
    m_eventsList.append(eventJson);
    while (m_eventsList.size() > EventsKept)
        m_eventsList.removeFirst();
}

void CrashlyticsManager::AddToRequestStack(const QString& requestUrl, bool isRequesGoing)
{
    // The address is cut down before it is stored, so requestStack and MoreInfo never see its
    // query. Doing it ahead of the lock keeps the parsing from holding up other threads.
    const QString address = ReportRedaction::RedactUrl(requestUrl);
    const std::lock_guard lock(m_requestLock);
    if (m_requestStack.size() > RequestLinesBeforeDrop)
        m_requestStack.removeFirst();
    // A request and its answer each take a number of their own. Numbers go on rising when old
    // lines are dropped: after 60 additions the list runs from "10." to "60.", which shows that
    // nine lines are gone.
    m_requestStack.append(QString::number(m_requestNumber) + QStringLiteral(". ")
                          + (isRequesGoing ? QStringLiteral("RQ: ") : QStringLiteral("RS: "))
                          + address);
    ++m_requestNumber;
}

// Returns a copy made under the lock; a reference would let the caller read the list while a
// worker thread changes it.
QStringList CrashlyticsManager::requestStack() const
{
    const std::lock_guard lock(m_requestLock);
    return m_requestStack;
}

QString CrashlyticsManager::MoreInfo() const
{
    // The mutex is not recursive, so the list is joined here directly; calling requestStack while
    // holding the lock would lock it twice.
    const std::lock_guard lock(m_requestLock);
    return QStringLiteral("Request Stack:\n") + m_requestStack.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nFunction Stack:\n") + m_functionStack.join(QLatin1Char('\n'));
}

// Gives for example "1700000000000_ab12", or the digits alone while AppInfo is not set up or has
// no instance id. Two calls within the same millisecond return the same id.
QString CrashlyticsManager::GenerateSessionId()
{
    QString id = DateTimeUtils::GetTimestampMs();
    if (AppInfo::IsInitialized())
        if (const auto instance = AppInfo::Current().AppInctanceId())
            id += QLatin1Char('_') + instance->toLower();
    return id;
}

// A figure that was set wins even when it is 0, because the test is for presence and not for the
// value. Without one the last recorded system figures answer, and 0 stands for unknown. The two
// getters below follow the same order.
quint64 CrashlyticsManager::TotalMemory() const
{
    if (m_totalMemory)
        return *m_totalMemory;
    const auto figures = QuorbelConst::LastSystemFigures();
    return figures ? figures->TotalMemory : 0;
}

quint64 CrashlyticsManager::AvailableMemory() const
{
    if (m_availableMemory)
        return *m_availableMemory;
    const auto figures = QuorbelConst::LastSystemFigures();
    return figures ? figures->AvailableMemory : 0;
}

quint64 CrashlyticsManager::FreeDiscSpace() const
{
    if (m_freeDiscSpace)
        return *m_freeDiscSpace;
    const auto figures = QuorbelConst::LastSystemFigures();
    return figures ? figures->FreeDiscSpace : 0;
}

// The order of the steps decides what survives a failure: a throw ends the filling, and every
// later field keeps its default. The facts of the failure and the histories therefore come first,
// ahead of the settings, AppInfo and session lookups.
CrashlyticsData CrashlyticsManager::CreateJsonData(const ExceptionData& data) const
{
    CrashlyticsData report;
    // Each step may fail while the program is half set up or ending; the
    // report then goes out as far as it was filled.
    try {
        report.exception = data.exception;
        report.message = ReportRedaction::Redact(data.message);
        report.path = ReportRedaction::Redact(m_pageStack);
        report.is_handled = data.is_handled;
        report.stacktrace = ReportRedaction::Redact(data.stacktrace);
        report.more_info = ReportRedaction::Redact(MoreInfo());
        report.total_memory = TotalMemory();
        report.available_memory = AvailableMemory();
        report.available_disk_space = FreeDiscSpace();
        // The key is looked up first so that a missing setting gives the fixed package name. If
        // reading the value throws, app_name and all fields after it stay unset.
        report.app_package = LocalStorageManager::Container().ContainsKey(QStringLiteral("AppPackageName"))
            ? LocalStorageManager::GetValue<QString>(QStringLiteral("AppPackageName"))
            : QStringLiteral("Quorbel.PhotoStudio");
        report.app_name = QStringLiteral("Quorbel");
        if (AppInfo::IsInitialized())
            report.app_version = AppInfo::Current().GetApplicationVersion();
        report.language_code = CultureCodes::LanguageCode();
        report.app_type = QStringLiteral("photo");
        // The short circuit keeps Current() from being called before AppInfo is set up; until then
        // the device counts as no phone and the platform is "windows_store".
        const bool phone = AppInfo::IsInitialized() && AppInfo::Current().IsPhone();
        report.platform = phone ? QStringLiteral("windows") : QStringLiteral("windows_store");
        report.is_touch_available = SessionInfo::IsTouchAvailable();
        // Without a session, or without the "user_Id" entry, user_id stays a null string and is
        // written as null, not as empty text.
        if (SessionInfo::IsUp()) {
            const QVariantMap& infos = SessionInfo::OtherInfos();
            if (infos.contains(QStringLiteral("user_Id")))
                report.user_id = infos.value(QStringLiteral("user_Id")).toString();
        }
        if (AppInfo::IsInitialized())
            if (const auto instance = AppInfo::Current().AppInctanceId())
                report.device_id = instance->toLower();
    } catch (...) {
        qCInfo(lcCrashlyticsManagerCaught) << "CrashlyticsManager::CreateJsonData carried on after"
                                           << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    return report;
}

QString CrashlyticsManager::Serialize(const CrashlyticsData& data)
{
    // Written with "=" on purpose: with braces nlohmann::json may read the value as a list of one
    // and produce an array around the report.
    const nlohmann::json json = data;
    return QString::fromStdString(json.dump());
}

void CrashlyticsManager::CacheCrashlityics(const ExceptionData& data, bool replaceStored)
{
    // Returns before the report is built, so a call that may not replace costs only the lookup.
    if (!replaceStored && LocalStorageManager::ContainsKey(crashlityicsKey))
        return;
    LocalStorageManager::SetValue(crashlityicsKey, Serialize(CreateJsonData(data)));
}

void CrashlyticsManager::SendCrashlityics(const ExceptionData& data)
{
    // The report is built and serialized before the coroutine starts, so it shows the state at the
    // time of the call. SendAsync takes the text by value and owns it while it is suspended; its
    // result is dropped here.
    FireAndForget(SendAsync(Serialize(CreateJsonData(data))));
}

QCoro::Task<void> CrashlyticsManager::CheckCrashlytics()
{
    try {
        QString stored;
        if (!LocalStorageManager::TryGetValue(crashlityicsKey, stored))
            co_return;
        auto send = SendAsync(stored);
        // False covers both a missing address and a failed post; in either case the stored text
        // stays for the next check.
        if (co_await send)
            LocalStorageManager::RemoveValue(crashlityicsKey);
    } catch (...) {
        // The check never stands in the way of the start.
    }
}

QCoro::Task<bool> CrashlyticsManager::SendAsync(QString json)
{
    const auto address = CrashAddress();
    if (!address)
        co_return false;
    auto post = ReportServer::PostAsync(*address, std::move(json));
    co_return co_await post;
}

} // namespace Quorbel
