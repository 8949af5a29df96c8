#pragma once

#include "api/outside/OutsideAccount.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>

#include <memory>
#include <optional>

namespace Quorbel {
class IOutsideTokens;
}

namespace Quorbel::Import {

// The outside accounts the picture sources read with: the program installs
// the keyring-backed ones at start, tests a fake. Nothing installed means
// no account can be linked, and every sign-in answers false.
void InstallCloudAccounts(std::shared_ptr<IOutsideTokens> tokens);
std::shared_ptr<IOutsideTokens> CloudAccounts();

// The account's stored token, else the one a sign-in stores; none when the
// sign-in was refused, or said yes and kept nothing (which must end there,
// not in another sign-in). A sign-in that cannot run at all (no secret
// service to read or keep the token, the service not set up, no browser to
// sign in with) or that fails on the way (no connection) tells the user why
// and throws on.
QCoro::Task<std::optional<QString>> SignedInToken(OutsideAccount account);

// The service refused the account's token (it answered 401): the token
// leaves the keyring, the user is told that the session has ended, and that
// service's sign-in opens over the page, which keeps what the user was doing.
// The token of the new sign-in, or none when the user did not sign in again.
// Throws on as SignedInToken does.
QCoro::Task<std::optional<QString>> RenewedToken(OutsideAccount account);

// Whether a status is the service's refusal of the token a request carried.
constexpr bool IsTokenRefused(int statusCode) { return statusCode == 401; }

// What the user is told when the account's sign-in failed that way; nothing
// for any other failure (the caller's own message covers it).
std::optional<QString> SignInProblemText(OutsideAccount account, const std::exception_ptr& failure);

// What a source that needs the account says while the user has not signed
// in to it.
QString NotSignedInText(OutsideAccount account);

} // namespace Quorbel::Import
