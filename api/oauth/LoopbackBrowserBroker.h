#pragma once

#include "api/oauth/IAuthorizationBroker.h"
#include "api/oauth/LoopbackRedirectListener.h"

#include <chrono>
#include <functional>

namespace Quorbel {

// The user's own browser, opened through the desktop's URL opener, and a
// listener on the loopback address that takes the service's redirect. Only a
// redirect address on the loopback host can be served this way (IsLoopback);
// a redirect without a port gets a free one, named in the page's address.
// The listener binds 127.0.0.1 only and stops with the sign-in, so nothing
// else on the network can hand it a code; on this machine it takes only a
// redirect that carries the state of the page it opened, from a socket of the
// user who runs the program, and refuses anything else while it goes on
// waiting (LoopbackRedirectListener). The wait ends after a while.
class LoopbackBrowserBroker final : public IAuthorizationBroker {
public:
    // Opens an address in the user's browser; false when none could be.
    using Opener = std::function<bool(const QUrl&)>;
    // The same, for an opener that may learn only later that no page
    // opened (the desktop's opener starts, finds no browser and fails): it
    // calls failed then, and the sign-in ends saying so.
    using WatchedOpener = std::function<bool(const QUrl& address, std::function<void()> failed)>;

    // Without an opener: the desktop's (OpenInDesktopBrowser).
    explicit LoopbackBrowserBroker(Opener opener = {});
    explicit LoopbackBrowserBroker(WatchedOpener opener);

    // How long a sign-in waits for the browser to come back before it ends
    // with AuthorizationUnavailableException::Why::TimedOut: the one set
    // here, else the local setting WaitSetting (seconds), else DefaultWait.
    static constexpr std::chrono::milliseconds DefaultWait = std::chrono::minutes(10);
    static constexpr const char* WaitSetting = "Outside.SignInWait";
    void SetWait(std::chrono::milliseconds wait) { m_wait = wait; }
    // Who owns the far end of a connection to the listener: the kernel's
    // word (LoopbackPeerOwner::Of) unless set.
    void SetPeerOwner(LoopbackRedirectListener::PeerOwner owner) { m_owner = std::move(owner); }

    // The desktop's opener, xdg-open, watched until it exits: an exit with a
    // failure calls failed. Without xdg-open, Qt's own search for a browser,
    // which knows at once.
    static bool OpenInDesktopBrowser(const QUrl& address, std::function<void()> failed);

    QCoro::Task<std::optional<Return>> AuthenticateAsync(RequestFor requestFor, QUrl redirect,
                                                         CancellationToken cancel) override;

    // Plain http on 127.0.0.1, "localhost" or ::1.
    static bool IsLoopback(const QUrl& redirect);

private:
    WatchedOpener m_opener;
    std::chrono::milliseconds Wait() const;

    std::optional<std::chrono::milliseconds> m_wait;
    LoopbackRedirectListener::PeerOwner m_owner;
};

} // namespace Quorbel
