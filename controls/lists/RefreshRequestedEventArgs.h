#pragma once

#include <functional>
#include <memory>

namespace Quorbel {

// Lets a refresh handler say when its asynchronous refresh is done; the
// list stays held open until then. Completing twice counts once.
class Deferral {
public:
    explicit Deferral(std::function<void()> completed) : m_completed(std::move(completed)) {}
    Deferral(const Deferral&) = delete;
    Deferral& operator=(const Deferral&) = delete;

    void Complete();

private:
    std::function<void()> m_completed;
};

// Handed to the handlers of a pull-to-refresh request. Only a list that holds
// its content open while refreshing (AutoRefresh) can wait for a deferral.
class RefreshRequestedEventArgs {
public:
    explicit RefreshRequestedEventArgs(std::function<void()> handler) : Handler(std::move(handler)) {}

    // Throws std::logic_error when the list does not wait (no handler); a
    // second call returns the same deferral.
    std::shared_ptr<Deferral> GetDeferral();
    bool WasDeferralRetrieved() const { return m_wasDeferralRetrieved; }

private:
    std::function<void()> Handler;
    std::shared_ptr<Deferral> m_deferral;
    bool m_wasDeferralRetrieved = false;
};

struct RefreshProgressEventArgs {
    double PullProgress = 0;
    bool IsRefreshable = false;
};

} // namespace Quorbel
