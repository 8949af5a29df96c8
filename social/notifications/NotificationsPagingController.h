#pragma once

#include "api/requests/PagingRequestController.h"
#include "social/notifications/NotificationType.h"

#include <QString>

namespace Quorbel {

// The request of one notifications stream. Its position is an item id, not a
// number: "since_id" names the anchor and the direction key ("down" for older
// items, "up" for newer ones) carries the page size.
class NotificationsPagingController : public PagingRequestController {
public:
    static constexpr int NotificationsPageSize = 250;

    NotificationsPagingController(GetUrlDelegate urlDelegate, Type type);
    NotificationsPagingController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate, Type type);

    // The anchor id; empty asks for the newest page.
    QString Offset;

    // OffestKey → Offset, then PageSizeKey → page size.
    RequestParameters PagingParams() const override;
};

} // namespace Quorbel
