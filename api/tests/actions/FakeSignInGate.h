#pragma once

#include "api/signin/ISignInGate.h"
#include "core/async/TaskCompletionSource.h"

namespace Quorbel::Testing {

// A sign-in gate that answers as told, or holds its answer until Release.
class FakeSignInGate : public ISignInGate {
public:
    bool Answer = true;
    bool Hold = false;
    int Asked = 0;

    QCoro::Task<bool> SignUp(bool) override
    {
        ++Asked;
        if (Hold) {
            auto waiting = m_held.Task();
            co_return co_await waiting;
        }
        co_return Answer;
    }
    void Release(bool answer) { m_held.TrySetResult(answer); }
    std::uint64_t SubscribeUserRegistered(RegisteredHandler) override { return 0; }
    void UnsubscribeUserRegistered(std::uint64_t) override {}

private:
    TaskCompletionSource<bool> m_held;
};

} // namespace Quorbel::Testing
