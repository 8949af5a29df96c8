#pragma once

#include "api/answers/IResponceHandlerArray.h"
#include "api/records/community/NotificationItemsCollection.h"

#include <exception>
#include <memory>

namespace Quorbel {

// One page of a notifications stream as rows: the grouped rows of the page,
// or the failure its answer reported. The stream pages by anchors, never by
// a next-page address.
class NotificationsHandlerArray : public IResponceHandlerArray<NotificationItemsCollection> {
public:
    using RowList = QList<std::shared_ptr<NotificationItemsCollection>>;

    // None when the answer carried no item array (a null body) or failed.
    std::optional<RowList> Rows;
    std::exception_ptr Failure;

    RowList Response() const override { return Rows.value_or(RowList()); }
    std::optional<QString> NextPageUrl() const override { return std::nullopt; }
    std::exception_ptr Error() const override { return Failure; }
};

} // namespace Quorbel
