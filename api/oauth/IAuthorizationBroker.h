#pragma once

#include "core/async/CancellationToken.h"

#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

// Where the user authorizes the program at an outside service: a page that
// ends when the service sends the user on to the program's redirect address.
class IAuthorizationBroker {
public:
    // The authorization page's address for the redirect address the broker
    // will wait at (a loopback listener may only know its port once it
    // listens).
    using RequestFor = std::function<QUrl(const QUrl& redirect)>;

    struct Return {
        // The redirect address the page was asked to send the user to; the
        // code exchange names it again.
        QUrl Redirect;
        // The address the service sent the user to, its query included.
        QUrl Response;
    };

    virtual ~IAuthorizationBroker() = default;

    // Shows the page and waits for the redirect. Nothing when the user closed
    // the page or cancel was requested; fails when no page can be shown.
    virtual QCoro::Task<std::optional<Return>> AuthenticateAsync(RequestFor requestFor, QUrl redirect,
                                                                 CancellationToken cancel) = 0;

    // The broker the authorizers use unless given one; installed by the
    // program at start. Without one, every sign-in fails with
    // AuthorizationUnavailableException.
    static std::shared_ptr<IAuthorizationBroker> Current();
    static void SetCurrent(std::shared_ptr<IAuthorizationBroker> broker);
};

} // namespace Quorbel
