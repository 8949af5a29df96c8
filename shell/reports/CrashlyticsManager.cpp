#include "shell/reports/CrashlyticsManager.h"

#include "shell/reports/ReportRedaction.h"

#include "shell/app/AppModel.h"
#include "shell/helpers/DateTimeUtils.h"
#include "shell/info/AppInfo.h"
#include "shell/info/QuorbelConst.h"
#include "shell/settings/LocalStorageManager.h"

#include "texts/AppResources.h"

#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace Quorbel {

namespace {

constexpr int SendTimeOutMs = 30'000;
constexpr int EventsKept = 10;
constexpr qsizetype RequestLinesBeforeDrop = 50;

bool IsLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString LanguageCode()
{
    QString culture = AppResources::Culture().value_or(QString());
    if (culture.isEmpty())
        culture = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
    return culture.toLower();
}

} // namespace

CrashlyticsManager::CrashlyticsManager() = default;

CrashlyticsManager& CrashlyticsManager::Instance()
{
    static CrashlyticsManager instance;
    return instance;
}

std::optional<QUrl> CrashlyticsManager::CrashAddress()
{
    QString server;
    try {
        if (!LocalStorageManager::TryGetValue(AnalyticsServerKey, server) || server.trimmed().isEmpty())
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt; // a value of another type is no address
    }
    const QUrl base(server.trimmed(), QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty())
        return std::nullopt;
    const bool secure = base.scheme() == QLatin1String("https");
    const bool local = base.scheme() == QLatin1String("http") && IsLoopback(base.host());
    if (!secure && !local)
        return std::nullopt;
    QUrl address = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    address.setPath(address.path() + QStringLiteral("/crash"));
    return address;
}

void CrashlyticsManager::AddToPageStack(const QString& pageName)
{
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
    if (m_requestStack.size() > RequestLinesBeforeDrop)
        m_requestStack.removeFirst();
    m_requestStack.append(QString::number(m_requestNumber) + QStringLiteral(". ")
                          + (isRequesGoing ? QStringLiteral("RQ: ") : QStringLiteral("RS: "))
                          + ReportRedaction::RedactUrl(requestUrl));
    ++m_requestNumber;
}

QString CrashlyticsManager::MoreInfo() const
{
    return QStringLiteral("Request Stack:\n") + m_requestStack.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nFunction Stack:\n") + m_functionStack.join(QLatin1Char('\n'));
}

QString CrashlyticsManager::GenerateSessionId()
{
    QString id = DateTimeUtils::GetTimestampMs();
    if (AppInfo::IsInitialized())
        if (const auto instance = AppInfo::Current().AppInctanceId())
            id += QLatin1Char('_') + instance->toLower();
    return id;
}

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
        report.app_package = LocalStorageManager::Container().ContainsKey(QStringLiteral("AppPackageName"))
            ? LocalStorageManager::GetValue<QString>(QStringLiteral("AppPackageName"))
            : QStringLiteral("Quorbel.PhotoStudio");
        report.app_name = QStringLiteral("Quorbel");
        if (AppInfo::IsInitialized())
            report.app_version = AppInfo::Current().GetApplicationVersion();
        report.language_code = LanguageCode();
        report.app_type = QStringLiteral("photo");
        const bool phone = AppInfo::IsInitialized() && AppInfo::Current().IsPhone();
        report.platform = phone ? QStringLiteral("windows") : QStringLiteral("windows_store");
        report.is_touch_available = AppModel::IsTouchAvailable();
        if (AppModel::IsInitialized()) {
            const QVariantMap& infos = AppModel::CurrentModel().OtherInfos;
            if (infos.contains(QStringLiteral("user_Id")))
                report.user_id = infos.value(QStringLiteral("user_Id")).toString();
        }
        if (AppInfo::IsInitialized())
            if (const auto instance = AppInfo::Current().AppInctanceId())
                report.device_id = instance->toLower();
    } catch (...) {
    }
    return report;
}

QString CrashlyticsManager::Serialize(const CrashlyticsData& data)
{
    const nlohmann::json json = data;
    return QString::fromStdString(json.dump());
}

void CrashlyticsManager::CacheCrashlityics(const ExceptionData& data, bool replaceStored)
{
    if (!replaceStored && LocalStorageManager::ContainsKey(crashlityicsKey))
        return;
    LocalStorageManager::SetValue(crashlityicsKey, Serialize(CreateJsonData(data)));
}

void CrashlyticsManager::SendCrashlityics(const ExceptionData& data)
{
    auto send = [](QString json) -> QCoro::Task<void> {
        auto task = SendAsync(std::move(json));
        co_await task;
    };
    send(Serialize(CreateJsonData(data)));
}

QCoro::Task<void> CrashlyticsManager::CheckCrashlytics()
{
    try {
        QString stored;
        if (!LocalStorageManager::TryGetValue(crashlityicsKey, stored))
            co_return;
        auto send = SendAsync(stored);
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
    try {
        auto manager = std::make_unique<QNetworkAccessManager>();
        manager->setCookieJar(nullptr);
        QNetworkRequest request(*address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
        request.setTransferTimeout(SendTimeOutMs);
        QPointer<QNetworkReply> reply = manager->post(request, json.toUtf8());
        co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(SendTimeOutMs + 1000));
        if (!reply)
            co_return false;
        reply->deleteLater();
        if (!reply->isFinished()) {
            reply->abort();
            co_return false;
        }
        reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        co_return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    } catch (...) {
        co_return false;
    }
}

} // namespace Quorbel
