/*
 * Builds the address for a report from a stored setting and posts text to it. Address decides
 * whether sending is allowed at all, and callers hand its result to PostAsync, which does not
 * check the scheme again. Both report failure through their return value.
 */
#include "foundation/reports/ReportServer.h"

#include "foundation/settings/LocalStorageManager.h"

#include "core/net/ThreadNetworkManager.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <chrono>

namespace Quorbel {

namespace {

constexpr int PostTimeOutMs = 30'000;

bool IsLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses numeric addresses and looks up no names, so any host name other than
    // "localhost" gives a null address and counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<QUrl> ReportServer::Address(const QString& path)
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
    // A path stored with the server is replaced, not extended: "/v2" with path "/crash" gives
    // "/crash". The port is kept.
    QUrl address = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemovePath);
    address.setPath(path);
    return address;
}

QCoro::Task<bool> ReportServer::PostAsync(QUrl address, QString body)
{
    try {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
        request.setTransferTimeout(PostTimeOutMs);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        QPointer<QNetworkReply> reply = Net::ThreadNetworkManager().post(request, body.toUtf8());
        // The transfer timeout ends a post on which nothing moves for 30 seconds; this wait limits
        // the whole exchange to 31, so a stalled transfer normally ends with its own error first.
        // The reply may be destroyed during the wait, which the QPointer then shows as null.
        co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(PostTimeOutMs + 1000));
        if (!reply)
            co_return false;
        reply->deleteLater(); // the shared manager would keep it otherwise
        if (!reply->isFinished()) {
            reply->abort();
            co_return false;
        }
        reply->readAll();
        // Without an HTTP answer the attribute is empty and becomes 0, which lies outside the
        // success range; 204 passes.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        co_return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    } catch (...) {
        co_return false;
    }
}

} // namespace Quorbel
