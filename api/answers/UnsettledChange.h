#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

// A change whose request went out and whose answer never came (lost, or
// late): the service may have made it. Before it is offered or sent again
// the service is asked whether it holds it, and the change goes out a second
// time only when the service says it does not.
//
// The page that sends the change keeps one of these beside its button: Left
// when the outcome is unknown, then Settle right away and before each new
// send.
class UnsettledChange {
public:
    // Asks the service: true when it holds the change, false when it does
    // not, nothing when it could not be asked (no answer, say).
    using Check = std::function<QCoro::Task<std::optional<bool>>()>;

    enum class Outcome {
        // Nothing is unsettled, or the service does not hold the change: send it.
        Send,
        // The service holds the change: it was made, and is not sent again.
        Made,
        // The service could not be asked: still unsettled, not to be sent.
        Unknown,
    };

    // The change went out and its outcome is unknown; check asks whether
    // the service holds it.
    void Left(Check check)
    {
        m_state->check = std::move(check);
        ++m_state->generation;
    }
    bool IsUnsettled() const { return static_cast<bool>(m_state->check); }
    // Forgets the change (the user gave it up, or sends another).
    void Clear() { m_state->check = nullptr; }

    // Asks the service about the unsettled change: Send without asking when
    // there is none. Made and Send settle it; Unknown keeps it, so the next
    // Settle asks again. The owner may go while the service is asked.
    QCoro::Task<Outcome> Settle();

private:
    struct State {
        Check check;
        // Counts the changes left, so that an answer about an earlier one
        // does not settle a later one.
        int generation = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Quorbel
