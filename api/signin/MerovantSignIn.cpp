// The sign-in, sign-up and sign-out operations of the community client.
#include "api/client/Merovant.h"
#include "api/answers/FailureText.h"

#include "api/requests/RequestController.h"
#include "api/requests/SessionEnd.h"
#include "api/signin/ISignInGate.h"
#include "api/signin/NetworkData.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/OperationCanceledException.h"
#include "foundation/info/SessionInfo.h"
#include "texts/AppResources.h"

#include <QDebug>

#include <stdexcept>

namespace Quorbel {

namespace {

using State = LoginStateEventArgs::State;

// A value that must be there; a missing one fails before anything is sent.
const QString& Required(const QString& value, const char* name)
{
    if (value.isNull())
        throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name + "')");
    return value;
}

QString Trimmed(const QString& value, const char* name)
{
    return Required(value, name).trimmed();
}

RequestParameters WithProvider(NetworkType provider)
{
    RequestParameters fields;
    fields.Set(QStringLiteral("provider"), ProviderFormText(provider));
    return fields;
}

// Passwords are sent trimmed everywhere, so that one chosen with a trailing
// blank signs in the same way it was set.
void AddOptionalPassword(RequestParameters& fields, const QString& password)
{
    const QString trimmed = password.trimmed();
    if (!trimmed.isEmpty())
        fields.Set(QStringLiteral("password"), trimmed);
}

// The fields of an own-account sign-up; nothing for a blank password.
std::optional<RequestParameters> OwnAccountFields(NetworkType provider, const QString& name, const QString& email,
                                                  const QString& username, const QString& password)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("name"), Required(name, "name"));
    fields.Set(QStringLiteral("email"), Trimmed(email, "email"));
    fields.Set(QStringLiteral("username"), Trimmed(username, "username"));
    const QString trimmed = Trimmed(password, "password");
    if (trimmed.isEmpty())
        return std::nullopt;
    fields.Set(QStringLiteral("password"), trimmed);
    return fields;
}

// The Microsoft account's own fields, which both of its sign-ups send first.
RequestParameters MicrosoftFields(NetworkType provider, const QString& ms_id, const QString& ms_email,
                                  const QString& ms_name, const QString& ms_token, const QString& ms_data,
                                  const QString& name, const QString& email)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("ms_id"), ms_id);
    fields.Set(QStringLiteral("ms_email"), ms_email);
    fields.Set(QStringLiteral("ms_name"), ms_name);
    fields.Set(QStringLiteral("ms_token"), ms_token);
    fields.Set(QStringLiteral("ms_data"), ms_data);
    fields.Set(QStringLiteral("name"), Trimmed(name, "name"));
    fields.Set(QStringLiteral("email"), Trimmed(email, "email"));
    return fields;
}

} // namespace

LoginStateEventArgs Merovant::Refused(NetworkType provider, State state, const QString& reason, const QString& message)
{
    LoginStateEventArgs result;
    result.LoginState = state;
    result.Provider = provider;
    auto answer = std::make_shared<Quorbel::Responce>();
    answer->set_status(QStringLiteral("error"));
    answer->set_reason(reason);
    answer->set_message(message);
    result.Responce = std::move(answer);
    result.FailureMessage = message;
    return result;
}

QCoro::Task<LoginStateEventArgs> Merovant::SendAccountRequest(RequestController& controller, NetworkType provider,
                                                              State state, CancellationToken token)
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    std::optional<HttpAnswer> answer;
    std::exception_ptr failure;
    bool canceled = false;
    try {
        auto sending = controller.DoRequestAsync(token);
        answer = co_await sending;
    } catch (const OperationCanceledException&) {
        // The user stopped it: no failure to tell.
        canceled = true;
    } catch (const std::exception& error) {
        // No answer: reported as an unsuccessful outcome without a record.
        qInfo() << "The account request failed:" << error.what();
        failure = std::current_exception();
    }
    auto handling = HandleUserResponce(std::move(answer), provider, state);
    LoginStateEventArgs result = co_await handling;
    result.Canceled = canceled;
    // A sign-in changes nothing on the service and may simply be tried
    // again; an account made may have been made.
    if (failure)
        result.FailureMessage =
            state == State::Login ? FailureText::OfQuery(failure) : FailureText::Of(failure);
    co_return result;
}

RequestController& Merovant::LoginController()
{
    if (!m_loginController) {
        m_loginController = std::make_unique<RequestController>(&QuorbelRequestUrlConstructor::GetLoginUserUrl,
                                                                BaseRequestController::Type::Post);
        m_loginController->SetRequestSession(SelfSession());
    }
    return *m_loginController;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignInAsync(RequestParameters parameters, NetworkType provider,
                                                       CancellationToken token)
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    RequestController& controller = LoginController();
    controller.PostParam = std::move(parameters);
    auto sending = SendAccountRequest(controller, provider, State::Login, std::move(token));
    co_return co_await sending;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignInAsync(NetworkType provider, QString username, QString password,
                                                       CancellationToken token)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("username"), Trimmed(username, "username"));
    const QString trimmed = Trimmed(password, "password");
    if (trimmed.isEmpty())
        co_return Refused(provider, State::Login, BlankPasswordReason, BlankPasswordMessage());
    fields.Set(QStringLiteral("password"), trimmed);
    auto signingIn = SignInAsync(std::move(fields), provider, std::move(token));
    co_return co_await signingIn;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignInAsync(NetworkType provider, QString auth)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("auth"), auth);
    auto signingIn = SignInAsync(std::move(fields), provider);
    co_return co_await signingIn;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignInWithSocialsASync(NetworkType provider, QString token, QString jsons)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("token"), token);
    fields.Set(QStringLiteral("auth"), jsons);
    auto signingIn = SignInAsync(std::move(fields), provider);
    co_return co_await signingIn;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpAsync(RequestParameters parameters, NetworkType provider,
                                                       std::optional<IO::WFile> file)
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    RequestController controller(&QuorbelRequestUrlConstructor::GetRegisterUrl, BaseRequestController::Type::Post);
    controller.SetRequestSession(SelfSession());
    if (file)
        controller.FileProperty = BaseRequestController::FileTable{{*file, QStringLiteral("path")}};
    controller.PostParam = std::move(parameters);
    auto sending = SendAccountRequest(controller, provider, State::Register);
    co_return co_await sending;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpAsync(NetworkType provider, QString name, QString email,
                                                       QString username, QString password)
{
    auto signingUp = SignUpAsync(provider, name, email, username, password, QString());
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpAsync(NetworkType provider, QString name, QString email,
                                                       QString username, QString password, QString uri)
{
    std::optional<RequestParameters> fields = OwnAccountFields(provider, name, email, username, password);
    if (!fields)
        co_return Refused(provider, State::Register, BlankPasswordReason, BlankPasswordMessage());
    if (!uri.isEmpty())
        fields->Set(QStringLiteral("photo"), uri);
    auto signingUp = SignUpAsync(std::move(*fields), provider, std::nullopt);
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpAsync(NetworkType provider, QString name, QString email,
                                                       QString username, QString password, IO::WFile file)
{
    std::optional<RequestParameters> fields = OwnAccountFields(provider, name, email, username, password);
    if (!fields)
        co_return Refused(provider, State::Register, BlankPasswordReason, BlankPasswordMessage());
    auto signingUp = SignUpAsync(std::move(*fields), provider, std::move(file));
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpTwAsync(NetworkType provider, QString tw_id, QString tw_username,
                                                         QString tw_url, QString tw_token, QString name,
                                                         QString username)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("tw_id"), tw_id);
    fields.Set(QStringLiteral("tw_username"), tw_username);
    fields.Set(QStringLiteral("tw_url"), tw_url);
    fields.Set(QStringLiteral("tw_token"), tw_token);
    fields.Set(QStringLiteral("name"), Trimmed(name, "name"));
    fields.Set(QStringLiteral("username"), Trimmed(username, "username"));
    auto signingUp = SignUpAsync(std::move(fields), provider, std::nullopt);
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpMsAsync(NetworkType provider, QString ms_id, QString ms_email,
                                                         QString ms_name, QString /*ms_url: not sent*/,
                                                         QString ms_token, QString ms_data, QString name,
                                                         QString email, QString username,
                                                         std::optional<IO::WFile> file, QString password)
{
    RequestParameters fields =
        MicrosoftFields(provider, ms_id, ms_email, ms_name, ms_token, ms_data, name, email);
    fields.Set(QStringLiteral("username"), Trimmed(username, "username"));
    AddOptionalPassword(fields, password);
    auto signingUp = SignUpAsync(std::move(fields), provider, std::move(file));
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpMsAsync(NetworkType provider, QString ms_id, QString ms_email,
                                                         QString ms_name, QString ms_token, QString ms_data,
                                                         QString name, QString email, QString password)
{
    RequestParameters fields =
        MicrosoftFields(provider, ms_id, ms_email, ms_name, ms_token, ms_data, name, email);
    AddOptionalPassword(fields, password);
    auto signingUp = SignUpAsync(std::move(fields), provider, std::nullopt);
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpFbAsync(NetworkType provider, QString fb_id, QString fburl,
                                                         QString fb_email, QString fb_token, QString name,
                                                         QString email, QString password)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("fb_id"), fb_id);
    fields.Set(QStringLiteral("fb_email"), fb_email);
    fields.Set(QStringLiteral("fb_token"), fb_token);
    fields.Set(QStringLiteral("fb_url"), fburl);
    fields.Set(QStringLiteral("name"), Trimmed(name, "name"));
    fields.Set(QStringLiteral("email"), email.trimmed());
    AddOptionalPassword(fields, password);
    auto signingUp = SignUpAsync(std::move(fields), provider, std::nullopt);
    co_return co_await signingUp;
}

QCoro::Task<LoginStateEventArgs> Merovant::SignUpGoogleAsync(NetworkType provider, QString gg_id, QString gg_email,
                                                             QString gg_name, QString gg_url, QString gg_token,
                                                             QString gg_data, QString name, QString email,
                                                             QString password)
{
    RequestParameters fields = WithProvider(provider);
    fields.Set(QStringLiteral("gg_id"), gg_id);
    fields.Set(QStringLiteral("gg_email"), gg_email);
    fields.Set(QStringLiteral("gg_name"), gg_name);
    fields.Set(QStringLiteral("gg_url"), gg_url);
    fields.Set(QStringLiteral("gg_token"), gg_token);
    fields.Set(QStringLiteral("gg_data"), gg_data);
    fields.Set(QStringLiteral("name"), Trimmed(name, "name"));
    fields.Set(QStringLiteral("email"), Trimmed(email, "email"));
    AddOptionalPassword(fields, password);
    auto signingUp = SignUpAsync(std::move(fields), provider, std::nullopt);
    co_return co_await signingUp;
}

QCoro::Task<std::optional<LoginStateEventArgs>> Merovant::SignUpSocialsAsync(NetworkType provider,
                                                                             std::shared_ptr<const NetworkData> data,
                                                                             QString accessToken)
{
    if (provider == NetworkType::Facebook) {
        if (const auto user = std::dynamic_pointer_cast<const FacebookUser>(data)) {
            auto signingUp = SignUpFbAsync(provider, user->id, user->ProfilePictureUrl().value_or(QString()),
                                           user->email, accessToken, user->name, user->email, QString());
            co_return co_await signingUp;
        }
    } else if (provider == NetworkType::Google) {
        if (const auto user = std::dynamic_pointer_cast<const GoogleInfo>(data)) {
            auto signingUp = SignUpGoogleAsync(provider, user->id, user->email, user->name, user->picture,
                                               accessToken, user->Json, user->name, user->email, QString());
            co_return co_await signingUp;
        }
    } else if (provider == NetworkType::Microsoft) {
        if (const auto user = std::dynamic_pointer_cast<const LiveUser>(data)) {
            const QString email = user->emails && !user->emails->account.isNull() ? user->emails->account
                                                                                  : QStringLiteral("");
            auto signingUp = SignUpMsAsync(provider, user->id, email, user->name, accessToken, user->Json,
                                           user->name, email, QString());
            co_return co_await signingUp;
        }
    }
    co_return std::nullopt;
}

void Merovant::LoginCompleted(const LoginStateEventArgs& res)
{
    emit OnLogIn(res);
    if (OnChangedHandler)
        OnChangedHandler(*this, res);
}

QCoro::Task<LoginStateEventArgs> Merovant::LogOutAsync()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    LoginStateEventArgs result;
    result.LoginState = State::Logout;
    result.Provider = Provider;
    try {
        auto writing = m_userFile.WriteAsync(nullptr);
        co_await writing;
        SetUser(nullptr);
        m_readUserTask.reset();
        if (SessionInfo::IsUp())
            SessionInfo::OtherInfos().remove(UserIdKey);
        SetIsSignedIn(false);
        LoginStateEventArgs changed = result;
        changed.Success = true;
        if (OnChangedHandler)
            OnChangedHandler(*this, changed);
        result.Success = true;
    } catch (const std::exception& error) {
        qWarning() << "The sign-out did not finish:" << error.what();
    }
    co_return result;
}

QCoro::Task<void> Merovant::EndSession(QString refusedKey)
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    // Several requests refused together end the session once; a key of an
    // earlier session ends nothing.
    if (m_endingSession || !m_user || m_user->key.trimmed() != refusedKey.trimmed())
        co_return;
    m_endingSession = true;
    // The requests refused meanwhile wait for the sign-in offered here to be
    // sent once more; however this ends, they hear how.
    SessionEnd::Begin();
    struct Finished {
        bool signedIn = false;
        ~Finished() { SessionEnd::Finish(signedIn); }
    } finished;
    auto signingOut = LogOutAsync();
    const LoginStateEventArgs result = co_await signingOut;
    emit OnLogOut(result);
    m_endingSession = false;
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate) {
        NotifyUser(FailureText::SessionEnded());
        co_return;
    }
    // The sign-in opens first, so that the message shows over it.
    auto asking = gate->SignUp(false);
    NotifyUser(FailureText::SessionEnded());
    finished.signedIn = co_await asking;
}

QCoro::Task<bool> Merovant::Logout()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (m_hooks.Confirm) {
        auto asking = m_hooks.Confirm(AppResources::gen_logout(), AppResources::gen_logout_confirm(),
                                      AppResources::gen_ok(), AppResources::gen_cancel());
        if (!co_await asking)
            co_return false;
    }
    if (m_user) {
        const NetworkType provider = NetworkTypeByString(m_user->provider);
        const bool outside = provider == NetworkType::Facebook || provider == NetworkType::Google
            || provider == NetworkType::Microsoft;
        if (outside && m_hooks.StartOutsideSignOut)
            m_hooks.StartOutsideSignOut(provider);
    }
    auto signingOut = LogOutAsync();
    const LoginStateEventArgs result = co_await signingOut;
    emit OnLogOut(result);
    co_return true;
}

QCoro::Task<bool> Merovant::IsInternet()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (IsInternetWithoutMessage())
        co_return true;
    if (m_hooks.Confirm) {
        auto telling = m_hooks.Confirm(AppResources::gen_network_enable_msg(), QString(), AppResources::gen_close(),
                                       QString());
        co_await telling;
    } else {
        NotifyUser(AppResources::gen_network_enable_msg());
    }
    co_return false;
}

} // namespace Quorbel
