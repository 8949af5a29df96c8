#pragma once

#include "api/oauth/IAuthorizationBroker.h"
#include "api/oauth/LoopbackBrowserBroker.h"
#include "social/outside/AuthorizationPagePopup.h"

#include <QPointer>

namespace Quorbel::Social {

// The program's authorization pages: the user's own browser where the
// service's redirect address is a loopback one, else the page popup, which
// stops at the redirect. One page at a time; the popup's Cancel, or closing
// it, answers nothing.
class DesktopAuthorizationBroker final : public IAuthorizationBroker {
public:
    explicit DesktopAuthorizationBroker(LoopbackBrowserBroker::Opener opener = {});

    QCoro::Task<std::optional<Return>> AuthenticateAsync(RequestFor requestFor, QUrl redirect,
                                                         CancellationToken cancel) override;

    // The popup on screen while a page sign-in runs.
    AuthorizationPagePopup* OpenPopup() const { return m_popup; }

private:
    LoopbackBrowserBroker m_browser;
    QPointer<AuthorizationPagePopup> m_popup;
};

} // namespace Quorbel::Social
