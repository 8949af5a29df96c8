#pragma once

#include "api/outside/OutsideAccount.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

// The access tokens of the user's outside accounts: signing in to a service,
// and reading or removing the token it gave. An account counts as linked
// while a token is stored. Tokens are read afresh at every call, so a sign-out
// elsewhere is seen by the next request.
class IOutsideTokens {
public:
    virtual ~IOutsideTokens() = default;

    // Signs the user in to the service and stores the token it gives; false
    // when the user cancels or the service refuses, and nothing is stored then.
    virtual QCoro::Task<bool> SignInAsync(OutsideAccount account) = 0;
    // The stored token; nothing when none (or an empty one) is stored.
    virtual QCoro::Task<std::optional<QString>> ReadTokenAsync(OutsideAccount account) = 0;
    virtual QCoro::Task<void> RemoveTokenAsync(OutsideAccount account) = 0;
    // Keeps a token the program obtained for itself (an application token
    // of the client-credentials grant, which needs no dialog).
    virtual QCoro::Task<void> StoreTokenAsync(OutsideAccount account, QString token) = 0;
};

} // namespace Quorbel
