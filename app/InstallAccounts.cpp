#include "SubsystemInstalls.h"

#include "api/oauth/AuthorizerFor.h"
#include "api/outside/FbSessionManager.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/IKeyring.h"
#include "import/network/CloudAccounts.h"
#include "social/collections/UserStasheryPage.h"
#include "social/outside/DesktopAuthorizationBroker.h"
#include "social/outside/FacebookLoginPage.h"
#include "social/people/ArtistPage.h"
#include "social/people/FacebookFriendsPage.h"
#include "social/people/FindFriendsPage.h"
#include "social/people/FollowersFollowingPage.h"
#include "social/people/WhoToFollowPage.h"
#include "social/profile/ProfilePageNew.h"
#include "social/profile/ProfileSettingsPageNew.h"
#include "social/profile/UserPhotoPage.h"
#include "social/signin/LoginPage.h"
#include "social/signin/LoginPopup.h"
#include "social/signin/RegisterPage.h"

namespace Quorbel {

void InstallAccounts()
{
    // Outside accounts: the user authorizes the program in the browser (a
    // loopback redirect) or in the page popup (a redirect on the web); their
    // tokens live in the desktop's keyring.
    IAuthorizationBroker::SetCurrent(std::make_shared<Social::DesktopAuthorizationBroker>());
    FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(
        std::make_shared<KeyringOutsideTokens>(IKeyring::System(),
                                                        OutsideSignIn(IKeyring::System()))));
    // The picture sources' cloud accounts sign in the same way.
    Import::InstallCloudAccounts(std::make_shared<KeyringOutsideTokens>(
        IKeyring::System(), OutsideSignIn(IKeyring::System())));
    Social::FacebookLoginPage::RegisterPageType();
    // The sign-in page (also the home page's profile section while nobody is
    // signed in) and the gate every action that needs an account passes.
    Social::LoginPage::RegisterPageType();
    Social::RegisterPage::RegisterPageType();
    // The home page's profile tab and every user's profile.
    ProfilePageNew::RegisterPageType();
    ProfileSettingsPageNew::RegisterPageType();
    UserPhotoPage::RegisterPageType();
    FollowersFollowingPage::RegisterPageType();
    UserStasheryPage::RegisterPageType();
    ArtistPage::RegisterPageType();
    // Finding people to follow: suggestions (after the interests popup when
    // the account has too few), the Facebook friends who are here, and the
    // plain suggestion list.
    FindFriendsPage::RegisterPageType();
    FacebookFriendsPage::RegisterPageType();
    WhoToFollowPage::RegisterPageType();
    ISignInGate::SetCurrent(Social::LoginPopup::Gate());
}

} // namespace Quorbel
