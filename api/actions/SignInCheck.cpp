#include "api/actions/SignInCheck.h"

#include "api/signin/ISignInGate.h"
#include "api/users/IUserSession.h"

namespace Quorbel {

QCoro::Task<bool> EnsureSignedIn()
{
    if (const IUserSession* session = IUserSession::Current(); session && session->IsRegistered())
        co_return true;
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate)
        co_return false;
    auto asking = gate->SignUp(false);
    co_return co_await asking;
}

} // namespace Quorbel
