#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace Quorbel {

// Follows and unfollows hashtags for the signed-in user, telling the user
// about a failure itself. The community pages implement it; the application
// wires it in at start.
class IHashtagHelper {
public:
    virtual ~IHashtagHelper() = default;

    // True when the service accepted the change.
    virtual QCoro::Task<bool> FollowTag(QString tag) = 0;
    virtual QCoro::Task<bool> UnFollowTag(QString tag) = 0;

    // The instance the records use; nothing until the application sets one.
    static std::shared_ptr<IHashtagHelper> Current();
    static void SetCurrent(std::shared_ptr<IHashtagHelper> helper);
};

} // namespace Quorbel
