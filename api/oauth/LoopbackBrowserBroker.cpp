#include "api/oauth/LoopbackBrowserBroker.h"

#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/oauth/LoopbackPeerOwner.h"
#include "core/async/TaskCompletionSource.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>

#include <unistd.h>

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

std::chrono::milliseconds LoopbackBrowserBroker::Wait() const
{
    if (m_wait)
        return *m_wait;
    int seconds = 0;
    if (LocalStorageManager::TryGetValue(QString::fromLatin1(WaitSetting), seconds) && seconds > 0)
        return std::chrono::seconds(seconds);
    return DefaultWait;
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

    struct Arrival {
        enum class Kind { Redirect, Closed, NotOpened, TimedOut } kind;
        QUrl response;
    };
    using Kind = Arrival::Kind;
    const TaskCompletionSource<Arrival> arrival;

    const QHostAddress address = redirect.host() == QLatin1String("::1") ? QHostAddress::LocalHostIPv6
                                                                          : QHostAddress::LocalHost;
    const QString path = redirect.path().isEmpty() ? QStringLiteral("/") : redirect.path();
    QUrl listening = redirect;
    listening.setPath(path);
    LoopbackRedirectListener listener(
        address, static_cast<quint16>(redirect.port(0)), path, static_cast<uint>(::getuid()),
        m_owner ? m_owner : LoopbackRedirectListener::PeerOwner(&LoopbackPeerOwner::Of),
        [arrival, listening](const QString& query) {
            QUrl response = listening;
            response.setQuery(query, QUrl::StrictMode);
            arrival.TrySetResult(Arrival{Kind::Redirect, response});
        });
    if (!listener.IsListening())
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBroker,
                                                "cannot listen for the redirect on the loopback host");
    listening.setPort(listener.Port());
    // The redirect the listener takes is the page's, with the page's state;
    // the listener's own answer names its port.
    const QUrl page = requestFor(listening);
    const QUrlQuery pageQuery(page);
    listener.Expect(pageQuery.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));

    const CancellationTokenRegistration registration =
        cancel.Register([arrival] { arrival.TrySetResult(Arrival{Kind::Closed, {}}); });
    QTimer deadline;
    deadline.setSingleShot(true);
    // Queued, and on the program rather than the timer: the wait's end ends the timer.
    QObject::connect(&deadline, &QTimer::timeout, QCoreApplication::instance(),
                     [arrival] { arrival.TrySetResult(Arrival{Kind::TimedOut, {}}); }, Qt::QueuedConnection);
    deadline.start(Wait());
    // A program on its way out ends the wait as a closed browser does: the
    // sign-in is given up, and no wait outlives the run.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &deadline,
                     [arrival] { arrival.TrySetResult(Arrival{Kind::Closed, {}}); });

    const bool opening = m_opener(page, [arrival] { arrival.TrySetResult(Arrival{Kind::NotOpened, {}}); });
    if (!opening)
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBrowser,
                                                "no browser could be opened");
    const Arrival arrived = co_await arrival.Task();
    switch (arrived.kind) {
    case Kind::Redirect: co_return Return{listening, arrived.response};
    case Kind::Closed: co_return std::nullopt;
    case Kind::NotOpened:
        // A page the opener could not show leaves nothing to wait for.
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NoBrowser,
                                                "the desktop's opener opened no browser");
    case Kind::TimedOut:
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::TimedOut,
                                                "the browser did not come back in time");
    }
    co_return std::nullopt;
}

} // namespace Quorbel
