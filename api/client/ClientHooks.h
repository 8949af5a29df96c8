#pragma once

#include "api/signin/NetworkType.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace Quorbel {

// What the community client calls in the subsystems above it; the program
// wires them. An empty hook does nothing (Confirm: see below).
struct ClientHooks {
    // The analytics session check and the sending of kept events.
    std::function<void()> CheckSession;
    // The upload of a crash report kept from an earlier run.
    std::function<void()> CheckCrashlytics;
    // Asks the notification badge to update.
    std::function<void()> UpdateNotificationBadge;
    // The confirmation popup: title, message, confirm and cancel texts; true
    // for confirm. Without one every confirmation counts as given.
    std::function<QCoro::Task<bool>(QString title, QString message, QString confirm, QString cancel)> Confirm;
    // Signs out of an outside account (Facebook, Google, Microsoft).
    std::function<void(NetworkType provider)> StartOutsideSignOut;
    // A short message to the user. Without one the message goes to the
    // shell's message popup.
    std::function<void(const QString& message)> NotifyUser;
    // Whether this installation is a new user; without one the application
    // information decides.
    std::function<bool()> IsNewUser;
};

} // namespace Quorbel
