#pragma once

#include <QList>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class NotificationItemsCollection;

// The notifications of the community service, as the badge poll reads them.
// The community subsystem implements it and the program installs it.
class INotificationsController {
public:
    using Groups = QList<std::shared_ptr<NotificationItemsCollection>>;

    virtual ~INotificationsController() = default;

    // The groups of unseen notifications about the user's own activity
    // (the followed users' activity); request failures give no groups.
    virtual QCoro::Task<Groups> UpdateOwnNotifications() = 0;
    virtual QCoro::Task<Groups> UpdateFollowingNotifications() = 0;

    static std::shared_ptr<INotificationsController> Current();
    static void SetCurrent(std::shared_ptr<INotificationsController> controller);
};

} // namespace Quorbel
