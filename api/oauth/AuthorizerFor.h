#pragma once

#include "api/outside/KeyringOutsideTokens.h"
#include "api/outside/OutsideAccount.h"

#include <memory>

namespace Quorbel {

class IAuthorizationBroker;
class IKeyring;
class Oauth2Authorizer;

// A fresh authorizer of the account's kind over its settings (Facebook and
// Instagram read their token answers their own way, the tagging service
// needs no page).
std::shared_ptr<Oauth2Authorizer> AuthorizerFor(OutsideAccount account, std::shared_ptr<IKeyring> keyring,
                                                std::shared_ptr<IAuthorizationBroker> broker = {});

// The sign-in of KeyringOutsideTokens: the account's authorization page, its
// stored token checked first where the service can check one. Answers the
// token now stored, or nothing when the user cancelled or the redirect was
// not ours; throws on what made the sign-in fail.
KeyringOutsideTokens::Broker OutsideSignIn(std::shared_ptr<IKeyring> keyring,
                                           std::shared_ptr<IAuthorizationBroker> broker = {});

} // namespace Quorbel
