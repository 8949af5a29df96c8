#pragma once

#include "core/net/WebException.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace Quorbel {

// The service refused the key a community request carried (401): the
// session it stood for has ended. The request fails with this, so that no
// page reads the refusal as an answer, and the installed handler (the
// community client) ends the session where the user sees it.
class SessionEndedException : public Net::WebException {
public:
    SessionEndedException()
        : Net::WebException(Net::WebExceptionStatus::ProtocolError,
                            QStringLiteral("The service refused the session's key"), 401)
    {
    }
};

class SessionEnd {
public:
    // Called with the key that was refused, on the thread of the request.
    using Handler = std::function<void(const QString& refusedKey)>;

    // Empty: a refused key only fails its request.
    static void SetHandler(Handler handler);
    static void Report(const QString& refusedKey);

    // The ending under way: the handler begins one when it ends the session
    // and finishes it with whether the user signed in again on the sign-in
    // it offered. Several refusals of one key share one ending.
    static void Begin();
    static void Finish(bool signedInAgain);
    // Whether the user signed in again after the session ended: waits for
    // the ending under way, false at once when none is.
    static QCoro::Task<bool> SignedInAgain();
};

} // namespace Quorbel
