#include "social/notifications/NotificationsPagingController.h"

namespace Quorbel {

NotificationsPagingController::NotificationsPagingController(GetUrlDelegate urlDelegate, Type type)
    : PagingRequestController(std::move(urlDelegate), type)
{
    SetPageSize(NotificationsPageSize);
}

NotificationsPagingController::NotificationsPagingController(GetBaseUrlDelegate baseUrlDelegate,
                                                             GetUrlDelegate urlDelegate, Type type)
    : PagingRequestController(std::move(baseUrlDelegate), std::move(urlDelegate), type)
{
    SetPageSize(NotificationsPageSize);
}

RequestParameters NotificationsPagingController::PagingParams() const
{
    if (OffestKey.isEmpty() || PageSizeKey.isEmpty() || OffestKey == PageSizeKey)
        return PagingRequestController::PagingParams(); // raises its own error
    return {{OffestKey, Offset}, {PageSizeKey, QString::number(PageSize())}};
}

} // namespace Quorbel
