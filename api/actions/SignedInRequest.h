#pragma once

#include "api/requests/BaseRequestController.h"
#include "api/requests/HttpAnswer.h"

#include <QCoro/QCoroTask>

namespace Quorbel {

// Sends a request of an action that needs the signed-in user. When the
// service ends the session on it (a 401 to the key it carried), it waits for
// the sign-in that the session's end offers and, once the user has signed in
// again, sends it once more with the new key: the service refused the first
// one, so nothing is done twice. Fails with the SessionEndedException when
// the user did not sign in again. The controller must outlive the task.
QCoro::Task<HttpAnswer> SendSigningInAgain(BaseRequestController& controller);

} // namespace Quorbel
