#pragma once

#include "api/oauth/IAuthorizationBroker.h"

#include <functional>

namespace Quorbel {

// The user's own browser, opened through the desktop's URL opener, and a
// listener on the loopback address that takes the service's redirect. Only a
// redirect address on the loopback host can be served this way (IsLoopback);
// a redirect without a port gets a free one, named in the page's address.
// The listener binds 127.0.0.1 only and stops with the sign-in, so nothing
// else on the network can hand it a code.
class LoopbackBrowserBroker final : public IAuthorizationBroker {
public:
    // Opens an address in the user's browser; false when none could be.
    using Opener = std::function<bool(const QUrl&)>;

    // Without an opener: the desktop's (QDesktopServices).
    explicit LoopbackBrowserBroker(Opener opener = {});

    QCoro::Task<std::optional<Return>> AuthenticateAsync(RequestFor requestFor, QUrl redirect,
                                                         CancellationToken cancel) override;

    // Plain http on 127.0.0.1, "localhost" or ::1.
    static bool IsLoopback(const QUrl& redirect);

private:
    Opener m_opener;
};

} // namespace Quorbel
