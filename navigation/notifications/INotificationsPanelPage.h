#pragma once

#include <functional>

namespace Quorbel {

// What the home page asks of the notifications page in its notifications
// panel.
class INotificationsPanelPage {
public:
    struct Handlers {
        // The page's close button.
        std::function<void()> CloseNotifications;
        // The user has seen the following activity.
        std::function<void()> FollowingNotificationsAreSeen;
    };

    virtual ~INotificationsPanelPage() = default;

    virtual void SetHomeHandlers(Handlers handlers) = 0;
    // Puts the newly fetched own-activity (following-activity) groups at the
    // top and shows that list.
    virtual void InsertMe() = 0;
    virtual void InsertFollowing() = 0;
    // Shows the own-activity list.
    virtual void CheckOwnNotificationsButton() = 0;
    // Reloads both lists.
    virtual void UpdateNotifications() = 0;
};

} // namespace Quorbel
