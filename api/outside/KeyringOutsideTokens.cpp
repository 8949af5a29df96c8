/*
 * Stores, reads and removes one token per account in the keyring, under the name TokenKey gives;
 * nothing is cached here, so each read goes to the keyring.
 */
#include "api/outside/KeyringOutsideTokens.h"

#include "api/secrets/IKeyring.h"

namespace Quorbel {

KeyringOutsideTokens::KeyringOutsideTokens(std::shared_ptr<IKeyring> keyring, Broker broker)
    : m_keyring(std::move(keyring)), m_broker(std::move(broker))
{
}

QCoro::Task<bool> KeyringOutsideTokens::SignInAsync(OutsideAccount account)
{
    if (!m_broker)
        co_return false;
    auto signing = m_broker(account);
    const std::optional<QString> token = co_await signing;
    // A cancelled dialog and a blank token end alike: an earlier stored token stays untouched.
    if (!token || token->trimmed().isEmpty())
        co_return false;
    // True is answered only once the write has finished; a write that throws reaches the caller
    // instead.
    auto storing = StoreTokenAsync(account, *token);
    co_await storing;
    co_return true;
}

QCoro::Task<void> KeyringOutsideTokens::StoreTokenAsync(OutsideAccount account, QString token)
{
    auto writing = m_keyring->WriteAsync(TokenKey(account), token);
    co_await writing;
}

QCoro::Task<std::optional<QString>> KeyringOutsideTokens::ReadTokenAsync(OutsideAccount account)
{
    auto reading = m_keyring->ReadAsync(TokenKey(account));
    std::optional<QString> token = co_await reading;
    // A stored token of blanks counts as not linked. Other tokens are returned untrimmed.
    if (token && token->trimmed().isEmpty())
        token.reset();
    co_return token;
}

QCoro::Task<void> KeyringOutsideTokens::RemoveTokenAsync(OutsideAccount account)
{
    auto removing = m_keyring->DeleteAsync(TokenKey(account));
    co_await removing;
}

} // namespace Quorbel
