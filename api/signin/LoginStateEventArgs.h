#pragma once

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/signin/NetworkType.h"

#include <any>
#include <memory>

namespace Quorbel {

// The outcome of a sign-in, sign-up, reload of the signed-in user or
// sign-out, and the argument of the client's sign-in events.
struct LoginStateEventArgs {
    enum class State { Login = 0, Register = 1, Refresh = 2, Logout = 3 };

    // The user is now signed in (or signed up and signed in).
    bool Success = false;
    // Abandoned before any request (for example while offline), or stopped
    // by its caller while it ran.
    bool Canceled = false;
    State LoginState = State::Login;
    NetworkType Provider = NetworkType::Site;
    // On success the signed-in User; on a refusal the answer as read (status,
    // reason, message); nothing when no answer was had.
    std::shared_ptr<Quorbel::Responce> Responce;
    // What to tell the user of a failure, from FailureText (the service's
    // message, a refusal, no connection, ...); empty on success or cancel.
    QString FailureMessage;

    // What a page shows of a failed outcome: FailureMessage, else the
    // answer's own message, else the network error text.
    QString FailureText() const
    {
        if (!FailureMessage.isEmpty())
            return FailureMessage;
        if (Responce && !Responce->message().isEmpty())
            return Responce->message();
        return Quorbel::FailureText::NetworkError();
    }
    // Extra payload, such as an outside user record.
    std::any Data;
};

} // namespace Quorbel
