#pragma once

#include <QCoro/QCoroTask>

namespace Quorbel {

// Whether an action that needs an account may go on: true at once while a
// user is signed in, else the sign-in gate's answer (false without a gate).
QCoro::Task<bool> EnsureSignedIn();

} // namespace Quorbel
