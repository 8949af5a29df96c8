#include "api/client/Merovant.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "foundation/info/SessionInfo.h"

#include <QDebug>

namespace Quorbel {

void Merovant::SetUser(std::shared_ptr<User> user)
{
    if (m_user == user)
        return;
    m_user = std::move(user);
    OnPropertyChanged(QStringLiteral("IsRegistered"));
    OnPropertyChanged(QStringLiteral("User"));
}

bool Merovant::IsRegistered() const
{
    return m_user && !m_user->key.trimmed().isEmpty();
}

bool Merovant::IsSignedIn()
{
    if (IsRegistered())
        m_isSignedIn = true;
    return m_isSignedIn;
}

void Merovant::SetIsSignedIn(bool value)
{
    m_isSignedIn = value;
    OnPropertyChanged(QStringLiteral("IsSignedIn"));
}

void Merovant::PutUserId(const QString& id)
{
    if (SessionInfo::IsUp())
        SessionInfo::OtherInfos().insert(UserIdKey, id);
}

void Merovant::ReadUser()
{
    auto reading = ReadUserAsync();
    Q_UNUSED(reading);
}

QCoro::Task<void> Merovant::ReadUserAsync()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    auto reading = GetUser();
    std::shared_ptr<User> user = co_await reading;
    SetUser(user);
    if (m_user) {
        PutUserId(m_user->id());
        if (m_hooks.UpdateNotificationBadge)
            m_hooks.UpdateNotificationBadge();
    }
}

QCoro::Task<std::shared_ptr<User>> Merovant::GetUser()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (!m_readUserTask) {
        const TaskCompletionSource<std::shared_ptr<User>> reading;
        m_readUserTask = reading;
        std::shared_ptr<User> user;
        try {
            auto fileReading = m_userFile.ReadAsync();
            user = co_await fileReading;
        } catch (const std::exception& error) {
            qWarning() << "The stored user cannot be read:" << error.what();
        }
        reading.TrySetResult(user);
        co_return user;
    }
    auto waiting = m_readUserTask->Task();
    co_return co_await waiting;
}

void Merovant::KeepTheKeyOnlyForThisRun(SignedInUserFile::KeyKept kept)
{
    if (kept == SignedInUserFile::KeyKept::Kept || m_toldNotRemembered)
        return;
    m_toldNotRemembered = true;
    NotifyUser(NotRememberedMessage());
}

QCoro::Task<void> Merovant::SaveUserDataAsync(std::shared_ptr<User> user)
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    if (user && user->key.isEmpty() && m_user)
        user->key = m_user->key;
    SetUser(user);
    auto writing = m_userFile.WriteAsync(user);
    KeepTheKeyOnlyForThisRun(co_await writing);
}

void Merovant::StartSaveUserData(std::shared_ptr<User> user)
{
    FireAndForget([](std::shared_ptr<Merovant> self, std::shared_ptr<User> saved) -> QCoro::Task<void> {
        try {
            auto saving = self->SaveUserDataAsync(std::move(saved));
            co_await saving;
        } catch (const std::exception& error) {
            qWarning() << "The signed-in user could not be saved:" << error.what();
        }
    }(shared_from_this(), std::move(user)));
}

QCoro::Task<LoginStateEventArgs> Merovant::HandleUserResponce(std::optional<HttpAnswer> answer,
                                                              NetworkType provider,
                                                              LoginStateEventArgs::State state)
{
    LoginStateEventArgs result;
    result.LoginState = state;
    result.Provider = provider;
    if (!answer)
        co_return result;
    ResponceHandler<User> handler(*answer);
    // A reload must bring the signed-in user's own record, not another one
    // nor a list, which would overwrite the account with nothing.
    if (state == LoginStateEventArgs::State::Refresh) {
        const QString ownId = m_user ? m_user->id() : QString();
        handler.ExpectRecord([&ownId](const User& record) {
            return !record.id().isEmpty() && (ownId.isEmpty() || record.id() == ownId);
        });
    }
    const std::shared_ptr<User>& user = handler.Result();
    // A blank key would sign nobody in: only a usable key counts as a success.
    if (!handler.Error() && user && !user->key.trimmed().isEmpty()) {
        SetUser(user);
        StartSaveUserData(user);
        PutUserId(user->id());
        result.Success = true;
    } else {
        result.FailureMessage = FailureText::Of(handler);
        // Read and successful, yet without a key: nothing that signs in.
        if (result.FailureMessage.isEmpty())
            result.FailureMessage = FailureText::Unreadable();
    }
    result.Responce = user;
    co_return result;
}

RequestController& Merovant::RefreshUserRequestController()
{
    if (!m_refreshUserController) {
        m_refreshUserController = std::make_unique<RequestController>(
            &QuorbelRequestUrlConstructor::GetUserInfoUrl, BaseRequestController::Type::Get);
        m_refreshUserController->SetRequestSession(SelfSession());
    }
    return *m_refreshUserController;
}

QCoro::Task<LoginStateEventArgs> Merovant::RefreshUser()
{
    const std::shared_ptr<Merovant> keep = shared_from_this();
    RequestController& controller = RefreshUserRequestController();
    controller.SetRequestProparties(RequestParameters{{QStringLiteral("id"), QStringLiteral("me")}});
    const QString askedFor = Key();
    auto sending = controller.DoRequestAsync();
    std::optional<HttpAnswer> answer = co_await sending;
    // Answered after a sign-out or another account's sign-in, the record is
    // of an account the client no longer holds: taking it would sign that
    // account back in, so it counts as no answer.
    if (Key() != askedFor)
        answer.reset();
    auto handling = HandleUserResponce(std::move(answer), NetworkType::Noversion, LoginStateEventArgs::State::Refresh);
    co_return co_await handling;
}

} // namespace Quorbel
