#include "api/answers/UnsettledChange.h"

namespace Quorbel {

QCoro::Task<UnsettledChange::Outcome> UnsettledChange::Settle()
{
    if (!m_state->check)
        co_return Outcome::Send;
    // The check and a weak hold on the state are all the wait keeps: the
    // owner may go, or leave another change, while the service is asked.
    const Check check = m_state->check;
    const std::weak_ptr<State> held = m_state;
    const int generation = m_state->generation;
    auto asking = check();
    const std::optional<bool> holds = co_await asking;
    if (!holds)
        co_return Outcome::Unknown;
    if (const std::shared_ptr<State> state = held.lock(); state && state->generation == generation)
        state->check = nullptr;
    co_return *holds ? Outcome::Made : Outcome::Send;
}

} // namespace Quorbel
