#include "api/actions/SignedInRequest.h"

#include "api/requests/SessionEnd.h"

#include <exception>

namespace Quorbel {

QCoro::Task<HttpAnswer> SendSigningInAgain(BaseRequestController& controller)
{
    std::exception_ptr ended;
    try {
        auto sending = controller.DoRequestAsync();
        co_return co_await sending;
    } catch (const SessionEndedException&) {
        ended = std::current_exception();
    }
    auto waiting = SessionEnd::SignedInAgain();
    const bool signedIn = co_await waiting;
    if (!signedIn)
        std::rethrow_exception(ended);
    auto repeating = controller.DoRequestAsync();
    co_return co_await repeating;
}

} // namespace Quorbel
