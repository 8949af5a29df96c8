#include "api/oauth/SocialAccountsManager.h"

#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/oauth/AuthorizerFor.h"
#include "api/oauth/Oauth2Authorizer.h"
#include "api/requests/RequestController.h"
#include "api/secrets/IKeyring.h"
#include "api/signin/OutsideRecordRequest.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "texts/AppResources.h"

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

std::optional<OutsideAccount> AccountOf(NetworkType provider)
{
    switch (provider) {
    case NetworkType::Facebook: return OutsideAccount::Facebook;
    case NetworkType::Google: return OutsideAccount::Google;
    case NetworkType::Microsoft: return OutsideAccount::Live;
    case NetworkType::Instagram: return OutsideAccount::Instagram;
    case NetworkType::DropBox: return OutsideAccount::Dropbox;
    case NetworkType::Site:
    case NetworkType::Noversion: return std::nullopt;
    }
    return std::nullopt;
}

LoginStateEventArgs Failed(bool canceled = false)
{
    LoginStateEventArgs result;
    result.Canceled = canceled;
    return result;
}

// A sign-in that cannot start tells the page why, like a refusal would.
LoginStateEventArgs Unavailable(AuthorizationUnavailableException::Why why)
{
    using Why = AuthorizationUnavailableException::Why;
    LoginStateEventArgs result;
    auto answer = std::make_shared<Quorbel::Responce>();
    answer->set_status(QStringLiteral("error"));
    switch (why) {
    case Why::NotSetUp: answer->set_reason(QStringLiteral("not_set_up")); break;
    case Why::TimedOut: answer->set_reason(QStringLiteral("timed_out")); break;
    case Why::NoBroker:
    case Why::NoBrowser: answer->set_reason(QStringLiteral("no_page")); break;
    }
    answer->set_message(SocialAccountsManager::UnavailableText(why));
    result.Responce = std::move(answer);
    return result;
}

template <typename Record>
QCoro::Task<std::shared_ptr<NetworkData>> UserRecord(RequestController::GetBaseUrlDelegate base,
                                                     RequestController::GetUrlDelegate relative, QString token,
                                                     std::shared_ptr<const IRequestSession> session)
{
    RequestController controller(std::move(base), std::move(relative), BaseRequestController::Type::Get);
    if (session)
        controller.SetRequestSession(std::move(session));
    // The token goes in the header: addresses end up in proxies' and servers' logs.
    controller.SetAuthorizationProparty({QStringLiteral("Bearer"), token});
    auto reading = GetOutsideRecordAsync<Record>(controller);
    const std::shared_ptr<NetworkData> record = co_await reading;
    co_return record;
}

} // namespace

struct SocialAccountsManager::Running {
    TaskCompletionSource<LoginStateEventArgs> outcome;
};

SocialAccountsManager::SocialAccountsManager(std::shared_ptr<Merovant> client, std::shared_ptr<IKeyring> keyring,
                                             std::shared_ptr<IAuthorizationBroker> broker,
                                             std::shared_ptr<const IRequestSession> userInfoSession)
    : m_client(std::move(client))
    , m_keyring(std::move(keyring))
    , m_broker(std::move(broker))
    , m_userInfoSession(std::move(userInfoSession))
{
}

SocialAccountsManager::~SocialAccountsManager() = default;

SocialAccountsManager& SocialAccountsManager::Instance()
{
    static SocialAccountsManager instance(Merovant::Instance().shared_from_this(), IKeyring::System());
    return instance;
}

QString SocialAccountsManager::GoogleScopes()
{
    return QStringLiteral("https://www.googleapis.com/auth/plus.login https://www.googleapis.com/auth/userinfo.profile "
                          "https://www.googleapis.com/auth/userinfo.email");
}

QString SocialAccountsManager::UnavailableText(AuthorizationUnavailableException::Why why)
{
    using Why = AuthorizationUnavailableException::Why;
    switch (why) {
    case Why::NotSetUp: return AppResources::error_signin_account_not_set_up();
    case Why::TimedOut: return AppResources::error_signin_timed_out();
    case Why::NoBroker:
    case Why::NoBrowser: return AppResources::error_signin_page_not_opened();
    }
    return AppResources::error_signin_page_not_opened();
}

QCoro::Task<LoginStateEventArgs> SocialAccountsManager::HandleOtherSocialsSignIn(
    NetworkType provider, CancellationToken token, bool signInToQuorbel, std::optional<RequestParameters> permissions,
    ShowBusy showBusy, bool getCachedAccessToken)
{
    if (m_running) {
        const TaskCompletionSource<LoginStateEventArgs> joined = m_running->outcome;
        co_return co_await joined.Task();
    }
    const auto running = std::make_shared<Running>();
    m_running = running;
    LoginStateEventArgs result;
    try {
        auto signing = SignIn(provider, std::move(token), signInToQuorbel, std::move(permissions),
                              std::move(showBusy), getCachedAccessToken);
        result = co_await signing;
    } catch (...) {
        result = Failed();
    }
    m_running.reset();
    running->outcome.TrySetResult(result);
    co_return result;
}

QCoro::Task<LoginStateEventArgs> SocialAccountsManager::SignIn(NetworkType provider, CancellationToken token,
                                                               bool signInToQuorbel,
                                                               std::optional<RequestParameters> permissions,
                                                               ShowBusy showBusy,
                                                               bool getCachedAccessToken)
{
    auto probing = m_client->IsInternet();
    if (!co_await probing)
        co_return Failed(true);
    try {
        auto authorizing = StartAuthorizeAsync(provider, token, std::move(permissions), getCachedAccessToken);
        if (!co_await authorizing)
            co_return Failed();
    } catch (const OperationCanceledException&) {
        co_return Failed(true);
    } catch (const AuthorizationUnavailableException& unavailable) {
        co_return Unavailable(unavailable.Reason());
    } catch (...) {
        // The token exchange failed: the page says how.
        LoginStateEventArgs failed = Failed();
        failed.FailureMessage = FailureText::Of(std::current_exception());
        co_return failed;
    }
    auto reading = GetUserInfoAsync(provider);
    const std::shared_ptr<NetworkData> record = co_await reading;
    if (!record)
        co_return Failed();
    auto tokenReading = GetAccessToken(provider);
    const QString accessToken = (co_await tokenReading).value_or(QString());
    if (!signInToQuorbel) {
        LoginStateEventArgs result;
        result.Success = true;
        result.Data = record;
        co_return result;
    }

    if (showBusy)
        showBusy(true);
    LoginStateEventArgs result;
    try {
        auto signingIn = m_client->SignInWithSocialsASync(provider, accessToken, record->Json);
        result = co_await signingIn;
        if (!m_client->IsRegistered()) {
            if (!result.Responce)
                throw std::runtime_error("the sign-in carried no answer");
            if (result.Responce->reason() == QLatin1String("user_doesnt_exist")) {
                auto signingUp = m_client->SignUpSocialsAsync(provider, record, accessToken);
                const std::optional<LoginStateEventArgs> signedUp = co_await signingUp;
                if (!signedUp)
                    throw std::runtime_error("no sign-up for this provider");
                result = *signedUp;
            }
        }
    } catch (...) {
        result = Failed();
    }
    if (showBusy)
        showBusy(false);
    co_return result;
}

QCoro::Task<bool> SocialAccountsManager::StartAuthorizeAsync(NetworkType type, CancellationToken token,
                                                             std::optional<RequestParameters> permissions,
                                                             bool getCachedAccessToken)
{
    const std::optional<OutsideAccount> account = AccountOf(type);
    if (!account || type == NetworkType::DropBox)
        co_return false;
    // Google and the Microsoft account ask for their own scope and always
    // show their page.
    if (type == NetworkType::Google || type == NetworkType::Microsoft) {
        permissions = RequestParameters{
            {QStringLiteral("scope"), type == NetworkType::Google ? GoogleScopes() : QStringLiteral("wl.basic")}};
        getCachedAccessToken = false;
    }
    const std::shared_ptr<Oauth2Authorizer> authorizer = AuthorizerFor(*account, m_keyring, m_broker);
    auto authorizing = authorizer->StartAuthorizeAsync(std::move(permissions), std::move(token), getCachedAccessToken);
    co_return co_await authorizing;
}

QCoro::Task<std::shared_ptr<NetworkData>> SocialAccountsManager::GetUserInfoAsync(NetworkType type)
{
    auto tokenReading = GetAccessToken(type);
    const std::optional<QString> token = co_await tokenReading;
    if (!token)
        co_return std::shared_ptr<NetworkData>();
    switch (type) {
    case NetworkType::Facebook: {
        auto reading = UserRecord<FacebookUser>(&C::GetFacebookBaseUrl, &C::GetFacebookUserInfoUrl, *token, m_userInfoSession);
        co_return co_await reading;
    }
    case NetworkType::Google: {
        auto reading = UserRecord<GoogleInfo>(&C::GetGoogleBaseUrl, &C::GetGoogleUserinfoUrl, *token, m_userInfoSession);
        co_return co_await reading;
    }
    case NetworkType::Microsoft: {
        auto reading = UserRecord<LiveUser>(&C::GetLiveBaseUrl, &C::GetLiveUserInfoUrl, *token, m_userInfoSession);
        co_return co_await reading;
    }
    default: co_return std::shared_ptr<NetworkData>();
    }
}

QCoro::Task<std::optional<QString>> SocialAccountsManager::GetAccessToken(NetworkType type)
{
    if (type != NetworkType::Facebook && type != NetworkType::Google && type != NetworkType::Microsoft)
        co_return std::nullopt;
    auto reading = m_keyring->ReadAsync(TokenKey(*AccountOf(type)));
    co_return co_await reading;
}

void SocialAccountsManager::StartAuthorizeLogOutAsync(NetworkType type)
{
    const std::optional<OutsideAccount> account = AccountOf(type);
    if (!account)
        return;
    // Instagram's also forgets the user id it kept beside the token.
    const std::shared_ptr<Oauth2Authorizer> authorizer = AuthorizerFor(*account, m_keyring);
    FireAndForget([](std::shared_ptr<Oauth2Authorizer> keep) -> QCoro::Task<void> {
        auto removing = keep->Oauth2LogOut();
        co_await removing;
    }(authorizer));
}

} // namespace Quorbel
