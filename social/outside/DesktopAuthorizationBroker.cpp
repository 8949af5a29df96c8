#include "social/outside/DesktopAuthorizationBroker.h"

#include "core/async/TaskCompletionSource.h"
#include "social/outside/AuthorizationPagePopup.h"

namespace Quorbel::Social {

DesktopAuthorizationBroker::DesktopAuthorizationBroker(LoopbackBrowserBroker::Opener opener)
    : m_browser(std::move(opener))
{
}

QCoro::Task<std::optional<IAuthorizationBroker::Return>> DesktopAuthorizationBroker::AuthenticateAsync(
    RequestFor requestFor, QUrl redirect, CancellationToken cancel)
{
    if (LoopbackBrowserBroker::IsLoopback(redirect)) {
        auto browsing = m_browser.AuthenticateAsync(std::move(requestFor), std::move(redirect), std::move(cancel));
        co_return co_await browsing;
    }
    if (cancel.IsCancellationRequested())
        co_return std::nullopt;
    if (m_popup)
        m_popup->Close();

    const TaskCompletionSource<std::optional<QUrl>> arrival;
    auto* popup = new AuthorizationPagePopup(redirect);
    m_popup = popup;
    QObject::connect(popup, &AuthorizationPagePopup::Redirected, popup,
                     [arrival](const QUrl& address) { arrival.TrySetResult(std::optional<QUrl>(address)); },
                     Qt::QueuedConnection);
    QObject::connect(popup, &AuthorizationPagePopup::Closed, popup,
                     [arrival] { arrival.TrySetResult(std::optional<QUrl>()); });
    // The popup goes with its page; it is closed from here once the wait
    // ends, never from inside its own signal.
    QObject::connect(popup, &QObject::destroyed, [arrival] { arrival.TrySetResult(std::optional<QUrl>()); });
    const CancellationTokenRegistration registration =
        cancel.Register([arrival] { arrival.TrySetResult(std::optional<QUrl>()); });
    popup->ShowOnRoot();
    popup->Load(requestFor(redirect));

    const std::optional<QUrl> response = co_await arrival.Task();
    if (m_popup == popup)
        m_popup->Close();
    if (!response)
        co_return std::nullopt;
    co_return Return{redirect, *response};
}

} // namespace Quorbel::Social
