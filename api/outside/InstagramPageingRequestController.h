#pragma once

#include "api/requests/PagingRequestController.h"

#include <optional>

namespace Quorbel {

// The request of the user's recent Instagram media: pages of 20 after a
// cursor, the id of the last post already listed. The first page has no
// cursor and sends none, and neither does a page after an empty list: a
// made-up cursor would name no post.
class InstagramPageingRequestController : public PagingRequestController {
public:
    static constexpr int DefaultPageSize = 20;

    InstagramPageingRequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate, Type type);
    InstagramPageingRequestController(GetUrlDelegate urlDelegate, Type type);

    std::optional<QString> Cursor;

    // OffestKey → the cursor when there is one, then PageSizeKey → the page
    // size. Unset or equal keys raise std::invalid_argument.
    RequestParameters PagingParams() const override;
};

} // namespace Quorbel
