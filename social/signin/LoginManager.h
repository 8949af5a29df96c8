#pragma once

#include "api/requests/HttpAnswer.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel::Social {

// Account chores on the community service: a valid user name from a wished
// one, a free variant of it, and the signed-in user's status message. One per
// process, used on the UI thread.
class LoginManager final {
public:
    static LoginManager& Instance();

    // Lower case, only a to z, digits, "/" and "-", at most 20 characters.
    static QString ValidateUserName(const QString& username);

    // The validated name ("user" for an empty one) when it is free, the
    // service's first variant when it is taken; the validated name whenever
    // the service cannot say. Never fails.
    QCoro::Task<QString> GetSuggestionAsync(QString userName);

    // Sends the status message; true once the service answered, even with a
    // refusal. The outcome is shown to the user after this returns; the
    // signed-in user keeps the new message only when the service took it.
    QCoro::Task<bool> UpdateUserStatus(QString status);

private:
    LoginManager() = default;

    static QCoro::Task<void> HandleResponce(std::optional<HttpAnswer> res, QString status);
};

} // namespace Quorbel::Social
