/*
 * Keeps one shared token provider for the whole program and gets account tokens from it, signing
 * in when there is none to read.
 */
#include "import-export/network/CloudAccounts.h"

#include "api/outside/IOutsideTokens.h"

namespace Quorbel::Import {

namespace {

std::shared_ptr<IOutsideTokens>& Installed()
{
    // Built on first use, so it does not depend on the initialisation order of other globals.
    static std::shared_ptr<IOutsideTokens> tokens;
    return tokens;
}

} // namespace

void InstallCloudAccounts(std::shared_ptr<IOutsideTokens> tokens) { Installed() = std::move(tokens); }

std::shared_ptr<IOutsideTokens> CloudAccounts() { return Installed(); }

QCoro::Task<std::optional<QString>> SignedInToken(OutsideAccount account)
{
    // This own reference keeps the provider alive across the waits, even if another is installed
    // meanwhile.
    const std::shared_ptr<IOutsideTokens> accounts = CloudAccounts();
    if (!accounts)
        co_return std::nullopt;
    std::optional<QString> token = co_await accounts->ReadTokenAsync(account);
    // Sign-in starts only when the first read found no token; if it is refused, the empty result
    // is returned.
    if (!token && co_await accounts->SignInAsync(account))
        token = co_await accounts->ReadTokenAsync(account);
    co_return token;
}

} // namespace Quorbel::Import
