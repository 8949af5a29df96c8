#include "api/oauth/LoopbackBrowserBroker.h"

#include "api/oauth/AuthorizationUnavailableException.h"
#include "core/async/TaskCompletionSource.h"
#include "texts/AppResources.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QOAuthHttpServerReplyHandler>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QVariantMap>

namespace Quorbel {

LoopbackBrowserBroker::LoopbackBrowserBroker(Opener opener)
{
    if (opener)
        m_opener = [opener = std::move(opener)](const QUrl& address, std::function<void()>) { return opener(address); };
    else
        m_opener = &LoopbackBrowserBroker::OpenInDesktopBrowser;
}

LoopbackBrowserBroker::LoopbackBrowserBroker(WatchedOpener opener) : m_opener(std::move(opener))
{
    if (!m_opener)
        m_opener = &LoopbackBrowserBroker::OpenInDesktopBrowser;
}

bool LoopbackBrowserBroker::OpenInDesktopBrowser(const QUrl& address, std::function<void()> failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(address);
    // Through a shell that waits for it, so that the program's end, which
    // ends the process it started, ends the shell alone and never the
    // browser the opener may have become.
    auto* const process = new QProcess(QCoreApplication::instance());
    process->setProgram(QStringLiteral("/bin/sh"));
    process->setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\"; exit $?"), opener,
                           address.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed = std::move(failed)](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && failed)
                             failed();
                     });
    process->start();
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
}

bool LoopbackBrowserBroker::IsLoopback(const QUrl& redirect)
{
    if (redirect.scheme() != QLatin1String("http"))
        return false;
    const QString host = redirect.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QCoro::Task<std::optional<IAuthorizationBroker::Return>> LoopbackBrowserBroker::AuthenticateAsync(
    RequestFor requestFor, QUrl redirect, CancellationToken cancel)
{
    if (!IsLoopback(redirect))
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBroker,
                                                "the redirect address is not on the loopback host");
    if (cancel.IsCancellationRequested())
        co_return std::nullopt;

    const QHostAddress address = redirect.host() == QLatin1String("::1") ? QHostAddress::LocalHostIPv6
                                                                          : QHostAddress::LocalHost;
    QOAuthHttpServerReplyHandler listener(address, static_cast<quint16>(redirect.port(0)));
    if (!listener.isListening())
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBroker,
                                                "cannot listen for the redirect on the loopback host");
    const QString path = redirect.path().isEmpty() ? QStringLiteral("/") : redirect.path();
    listener.setCallbackPath(path);
    listener.setCallbackText(AppResources::signin_browser_done());

    QUrl listening = redirect;
    listening.setPort(listener.port());
    listening.setPath(path);

    const TaskCompletionSource<std::optional<QUrl>> arrival;
    // Queued: the listener is still answering the browser when it tells us,
    // and ending the wait ends the listener.
    QObject::connect(&listener, &QAbstractOAuthReplyHandler::callbackReceived, &listener,
                     [arrival, listening](const QVariantMap& values) {
                         QUrlQuery query;
                         // The values come as the browser sent them, still
                         // percent-encoded.
                         for (auto it = values.cbegin(); it != values.cend(); ++it)
                             query.addQueryItem(it.key(), it.value().toString());
                         QUrl response = listening;
                         response.setQuery(query);
                         arrival.TrySetResult(std::optional<QUrl>(response));
                     }, Qt::QueuedConnection);
    const CancellationTokenRegistration registration =
        cancel.Register([arrival] { arrival.TrySetResult(std::optional<QUrl>()); });

    const auto notOpened = std::make_shared<bool>(false);
    const bool opening = m_opener(requestFor(listening), [arrival, notOpened] {
        *notOpened = true;
        arrival.TrySetResult(std::optional<QUrl>());
    });
    if (!opening)
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBrowser,
                                                "no browser could be opened");
    const std::optional<QUrl> response = co_await arrival.Task();
    // A page the opener could not show leaves nothing to wait for.
    if (!response && *notOpened)
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBrowser,
                                                "the desktop's opener opened no browser");
    if (!response)
        co_return std::nullopt;
    co_return Return{listening, *response};
}

} // namespace Quorbel
