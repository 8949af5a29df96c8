#include "SubsystemInstalls.h"

#include "api/oauth/AuthorizerFor.h"
#include "api/outside/FbSessionManager.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/IKeyring.h"
#include "import/network/CloudAccounts.h"
#include "social/outside/DesktopAuthorizationBroker.h"

namespace Quorbel {

void InstallOutsideAccounts()
{
    // The user authorizes the program in the browser (a loopback redirect) or
    // in the page popup (a redirect on the web); the tokens live in the
    // desktop's keyring.
    IAuthorizationBroker::SetCurrent(std::make_shared<Social::DesktopAuthorizationBroker>());
    FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(
        std::make_shared<KeyringOutsideTokens>(IKeyring::System(), OutsideSignIn(IKeyring::System()))));
    // The picture sources' cloud accounts sign in the same way.
    Import::InstallCloudAccounts(
        std::make_shared<KeyringOutsideTokens>(IKeyring::System(), OutsideSignIn(IKeyring::System())));
}

} // namespace Quorbel
