#pragma once

#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/signin/LoginStateEventArgs.h"
#include "api/signin/NetworkData.h"
#include "api/urls/RequestParameters.h"
#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>


#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

class IAuthorizationBroker;
class IKeyring;
class IRequestSession;
class Merovant;

// Signs in to the community with an outside account: authorizes the program
// at the provider (Facebook, Google, Microsoft account; Instagram only as far
// as its token), reads the provider's record of the user with the new token,
// then signs in to the community with both, and signs up with the same record
// when the community answers that no such user exists. Also signs the program
// out of a provider (its token only; the browser's session stays the user's).
//
// One outside sign-in runs at a time: a second request while one runs joins it
// and gets its result, so a second click opens no second browser.
class SocialAccountsManager {
public:
    // Told true while the community sign-in that follows the provider's runs, then false.
    using ShowBusy = std::function<void(bool busy)>;

    // userInfoSession: where the provider's record is asked for (the service
    // addresses); without one, the current request session.
    SocialAccountsManager(std::shared_ptr<Merovant> client, std::shared_ptr<IKeyring> keyring,
                          std::shared_ptr<IAuthorizationBroker> broker = {},
                          std::shared_ptr<const IRequestSession> userInfoSession = {});
    ~SocialAccountsManager();

    // The program's manager, over its community client and the system
    // keyring, made on first use.
    static SocialAccountsManager& Instance();

    QCoro::Task<LoginStateEventArgs> HandleOtherSocialsSignIn(NetworkType provider, CancellationToken token,
                                                              bool signInToQuorbel,
                                                              std::optional<RequestParameters> permissions = {},
                                                              ShowBusy showBusy = {},
                                                              bool getCachedAccessToken = false);
    // True when a token for the provider is now stored. Google and the
    // Microsoft account always show their page, with their own scope.
    QCoro::Task<bool> StartAuthorizeAsync(NetworkType type, CancellationToken token,
                                          std::optional<RequestParameters> permissions, bool getCachedAccessToken);
    // The provider's record of the user, its answer text in Json; nothing for
    // a provider without one or a refused or unreadable answer.
    QCoro::Task<std::shared_ptr<NetworkData>> GetUserInfoAsync(NetworkType type);
    // The stored token of Facebook, Google or the Microsoft account.
    QCoro::Task<std::optional<QString>> GetAccessToken(NetworkType type);
    // Forgets the provider's token; not awaited.
    void StartAuthorizeLogOutAsync(NetworkType type);

    // Google's three sign-in scopes, blank-separated.
    static QString GoogleScopes();
    // What the user is told of a sign-in that cannot start or end.
    static QString UnavailableText(AuthorizationUnavailableException::Why why);

private:
    struct Running;

    QCoro::Task<LoginStateEventArgs> SignIn(NetworkType provider, CancellationToken token, bool signInToQuorbel,
                                            std::optional<RequestParameters> permissions,
                                            ShowBusy showBusy, bool getCachedAccessToken);

    std::shared_ptr<Merovant> m_client;
    std::shared_ptr<IKeyring> m_keyring;
    std::shared_ptr<IAuthorizationBroker> m_broker;
    std::shared_ptr<const IRequestSession> m_userInfoSession;
    std::shared_ptr<Running> m_running;
};

} // namespace Quorbel
