#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quorbel {

namespace Detail {
class CancellationState;
}

class CancellationToken;

// Keeps a callback registered on a token; dropping it (or calling Dispose)
// unregisters the callback. Once Dispose returns, the callback is not running
// and will not run, unless Dispose is called from inside the callback itself.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    ~CancellationTokenRegistration();
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;

    void Dispose();

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::shared_ptr<Detail::CancellationState> state, std::uint64_t id);

    std::weak_ptr<Detail::CancellationState> m_state;
    std::uint64_t m_id = 0;
};

// A view of a cancellation source: tells whether cancellation was requested and
// runs registered callbacks when it is. Copyable and thread-safe. A default
// token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return static_cast<bool>(m_state); }
    bool IsCancellationRequested() const;
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs callback once when cancellation is requested, on the cancelling
    // thread; runs it at once, on this thread, when it was requested already.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return m_state == other.m_state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : m_state(std::move(state)) {}

    std::shared_ptr<Detail::CancellationState> m_state;
};

// The owner side: Cancel() requests cancellation of every token it handed out.
// Copies share one state. A linked source is cancelled when any of its parent
// tokens is.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b);

    CancellationToken Token() const { return CancellationToken(m_state); }
    bool IsCancellationRequested() const;
    // Idempotent. Callbacks run on this thread, in the order they registered;
    // an exception from one does not stop the others and is rethrown after all
    // ran.
    void Cancel();

private:
    std::shared_ptr<Detail::CancellationState> m_state;
};

} // namespace Quorbel
