#pragma once

#include "api/outside/IOutsideTokens.h"

#include <functional>
#include <memory>

namespace Quorbel {

class IKeyring;

// Tokens kept in the keyring under the accounts' token keys. Signing in is
// left to a broker (the authorization dialog of the service), which answers
// the token or nothing when the user cancels; without a broker no service can
// be signed in to, and stored tokens are still read and removed.
class KeyringOutsideTokens final : public IOutsideTokens {
public:
    using Broker = std::function<QCoro::Task<std::optional<QString>>(OutsideAccount)>;

    KeyringOutsideTokens(std::shared_ptr<IKeyring> keyring, Broker broker = {});

    QCoro::Task<bool> SignInAsync(OutsideAccount account) override;
    QCoro::Task<std::optional<QString>> ReadTokenAsync(OutsideAccount account) override;
    QCoro::Task<void> RemoveTokenAsync(OutsideAccount account) override;
    QCoro::Task<void> StoreTokenAsync(OutsideAccount account, QString token) override;

private:
    std::shared_ptr<IKeyring> m_keyring;
    Broker m_broker;
};

} // namespace Quorbel
