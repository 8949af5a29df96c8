#include "core/async/CancellationToken.h"

#include "core/async/OperationCanceledException.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace Quorbel {
namespace Detail {

class CancellationState : public std::enable_shared_from_this<CancellationState> {
public:
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

    // Returns 0 when the callback ran at once because cancellation was requested already.
    std::uint64_t Add(std::function<void()> callback)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_cancelled.load(std::memory_order_relaxed)) {
                const auto id = ++m_nextId;
                m_callbacks.emplace(id, std::move(callback));
                return id;
            }
        }
        callback();
        return 0;
    }

    void Remove(std::uint64_t id)
    {
        std::unique_lock lock(m_mutex);
        if (m_callbacks.erase(id) > 0)
            return;
        // The callback may be running on the cancelling thread now; wait until it
        // ends unless we are that thread (a callback that disposes its own registration).
        if (m_running == id && m_runningThread != std::this_thread::get_id())
            m_done.wait(lock, [&] { return m_running != id; });
    }

    void Cancel()
    {
        std::exception_ptr firstError;
        {
            std::lock_guard lock(m_mutex);
            if (m_cancelled.exchange(true, std::memory_order_acq_rel))
                return;
            m_runningThread = std::this_thread::get_id();
        }
        for (;;) {
            std::function<void()> callback;
            {
                std::lock_guard lock(m_mutex);
                if (m_callbacks.empty()) {
                    m_running = 0;
                    break;
                }
                auto first = m_callbacks.begin();
                m_running = first->first;
                callback = std::move(first->second);
                m_callbacks.erase(first);
            }
            try {
                callback();
            } catch (...) {
                if (!firstError)
                    firstError = std::current_exception();
            }
            {
                std::lock_guard lock(m_mutex);
                m_running = 0;
            }
            m_done.notify_all();
        }
        m_done.notify_all();
        if (firstError)
            std::rethrow_exception(firstError);
    }

    // Parent registrations of a linked source; dropped with the state.
    std::vector<CancellationTokenRegistration> parentRegistrations;

private:
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    std::map<std::uint64_t, std::function<void()>> m_callbacks;
    std::uint64_t m_nextId = 0;
    std::uint64_t m_running = 0;
    std::thread::id m_runningThread;
};

} // namespace Detail

CancellationTokenRegistration::CancellationTokenRegistration(std::shared_ptr<Detail::CancellationState> state,
                                                             std::uint64_t id)
    : m_state(state), m_id(id)
{
}

CancellationTokenRegistration::~CancellationTokenRegistration() { Dispose(); }

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(other.m_id)
{
    other.m_id = 0;
}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept
{
    if (this != &other) {
        Dispose();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void CancellationTokenRegistration::Dispose()
{
    if (m_id == 0)
        return;
    if (auto state = m_state.lock())
        state->Remove(m_id);
    m_state.reset();
    m_id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return m_state && m_state->IsCancelled(); }

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
        throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const
{
    if (!m_state || !callback)
        return {};
    const auto id = m_state->Add(std::move(callback));
    if (id == 0)
        return {};
    return CancellationTokenRegistration(m_state, id);
}

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens)
{
    CancellationTokenSource linked;
    // The parents hold only a weak reference, so a linked source that nobody
    // keeps goes away and unregisters itself from its parents.
    std::weak_ptr<Detail::CancellationState> weak = linked.m_state;
    for (const auto& token : tokens) {
        if (linked.m_state->IsCancelled())
            break;
        auto registration = token.Register([weak] {
            if (auto state = weak.lock())
                state->Cancel();
        });
        linked.m_state->parentRegistrations.push_back(std::move(registration));
    }
    return linked;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& a,
                                                                         const CancellationToken& b)
{
    return CreateLinkedTokenSource(std::vector<CancellationToken>{a, b});
}

bool CancellationTokenSource::IsCancellationRequested() const { return m_state->IsCancelled(); }

void CancellationTokenSource::Cancel()
{
    // A callback may drop the last owner of this source (a page that forgets
    // its source once cancelled): the state must outlive its own loop.
    const auto state = m_state;
    state->Cancel();
}

} // namespace Quorbel
