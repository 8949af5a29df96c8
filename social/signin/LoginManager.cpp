/*
 * Prepares user names and updates the status message of the account through the service.
 * GetSuggestionAsync turns a wish into a name to offer, falling back on its own cleaned candidate
 * when the check brings nothing better. UpdateUserStatus sends the text and passes the answer to
 * HandleResponce, which runs on its own, stores the status in the current user and reports the
 * outcome.
 */
#include "social/signin/LoginManager.h"

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "shell/popups/ShowMessage.h"
#include "social/signin/LoginPage.h"
#include "social/signin/Suggestion.h"
#include "texts/AppResources.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace Quorbel::Social {

Q_LOGGING_CATEGORY(QuorbelAccount, "quorbel.social.account")

LoginManager& LoginManager::Instance()
{
    // Created on the first call and shared by all callers; C++ makes this initialisation happen
    // once even with several threads.
    static LoginManager instance;
    return instance;
}

// Lower case comes first, because the pattern would otherwise remove capitals. The cut to 20 comes
// last, so it counts only characters that are kept. "Anna_B. 2024!" becomes "annab2024"; a name
// without a permitted character becomes empty.
QString LoginManager::ValidateUserName(const QString& username)
{
    static const QRegularExpression outside(QStringLiteral("[^a-z0-9/-]"));
    return username.toLower().remove(outside).left(20);
}

// The name is taken by value, so the coroutine owns it across the wait.
QCoro::Task<QString> LoginManager::GetSuggestionAsync(QString userName)
{
    const QString candidate = ValidateUserName(userName.isEmpty() ? QStringLiteral("user") : userName);
    try {
        RequestController check(&QuorbelRequestUrlConstructor::GetCheckUserameUrl, BaseRequestController::Type::Post);
        check.PostParam = RequestParameters{{QStringLiteral("username"), candidate}};
        auto sending = check.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        if (!answer.IsSuccessStatusCode())
            co_return candidate;
        const ResponceHandler<Suggestion> handler(answer);
        // The service's first variant is used only if the name is taken and there is a variant;
        // otherwise the candidate is returned. Failures are logged, not shown, so a caller cannot
        // tell them from a free name.
        if (handler.Error() || !handler.Result() || !handler.Result()->Exists || handler.Result()->Variants.isEmpty())
            co_return candidate;
        co_return handler.Result()->Variants.first();
    } catch (const std::exception& error) {
        qCWarning(QuorbelAccount) << "the user name check failed:" << error.what();
    }
    co_return candidate;
}

// True means that an answer arrived, not that the service accepted the status; HandleResponce
// shows that later. False means that the request threw, and the error has then been shown.
QCoro::Task<bool> LoginManager::UpdateUserStatus(QString status)
{
    std::optional<HttpAnswer> answer;
    std::exception_ptr failure;
    try {
        RequestController update(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, BaseRequestController::Type::Post);
        update.PostParam = RequestParameters{{QStringLiteral("status_message"), status}};
        auto sending = update.DoRequestAsync();
        answer = co_await sending;
    } catch (const std::exception& error) {
        qCWarning(QuorbelAccount) << "the status update failed:" << error.what();
        failure = std::current_exception();
    }
    // answer stays empty only if the request threw, and in that case failure is set.
    if (!answer) {
        ShowMessage::ShowErrorMessage(FailureText::Of(failure));
        co_return false;
    }
    auto handling = HandleResponce(std::move(answer), std::move(status));
    FireAndForget(std::move(handling));
    co_return true;
}

// Both parameters are taken by value because UpdateUserStatus does not wait for this task and may
// end before it.
QCoro::Task<void> LoginManager::HandleResponce(std::optional<HttpAnswer> res, QString status)
{
    if (!res) {
        ShowMessage::ShowErrorMessage(FailureText::NetworkError());
        co_return;
    }
    const ResponceHandler<Quorbel::Responce> handler(*res);
    const std::shared_ptr<Merovant> client = LoginPage::Client();
    const std::shared_ptr<User> user = client ? client->GetCurrentUser() : nullptr;
    if (!handler.Error() && handler.Result()) {
        // Somebody who signed out meanwhile has no account to keep it in.
        if (user) {
            user->set_status_message(status);
            auto saving = client->SaveUserDataAsync(user);
            // Awaited so that the success message appears only after the save has finished. The
            // shared pointer keeps the user record alive meanwhile.
            co_await saving;
        }
        ShowMessage::ShowPopup(AppResources::gen_success());
        co_return;
    }
    ShowMessage::ShowErrorMessage(FailureText::Of(handler));
}

} // namespace Quorbel::Social
