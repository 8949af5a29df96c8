/*
 * Builds the paging parameters of a media request, replacing the base's position with a cursor.
 */
#include "api/outside/InstagramPageingRequestController.h"

namespace Quorbel {

InstagramPageingRequestController::InstagramPageingRequestController(GetBaseUrlDelegate baseUrlDelegate,
                                                                     GetUrlDelegate urlDelegate, Type type)
    : PagingRequestController(std::move(baseUrlDelegate), std::move(urlDelegate), type)
{
    SetPageSize(DefaultPageSize);
}

InstagramPageingRequestController::InstagramPageingRequestController(GetUrlDelegate urlDelegate, Type type)
    : PagingRequestController(std::move(urlDelegate), type)
{
    SetPageSize(DefaultPageSize);
}

RequestParameters InstagramPageingRequestController::PagingParams() const
{
    // The base checks the keys.
    const RequestParameters numbers = PagingRequestController::PagingParams();
    // A fresh set, since only the page size is taken over from the base's. With the cursor "42"
    // and the default size it holds OffestKey → 42, then PageSizeKey → 20.
    RequestParameters paging;
    if (Cursor && !Cursor->isEmpty())
        paging.Set(OffestKey, *Cursor);
    paging.Set(PageSizeKey, numbers.Value(PageSizeKey));
    return paging;
}

} // namespace Quorbel
