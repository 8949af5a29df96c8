/*
 * Assembles a paging GET controller for one user's posts, with its page size, paging keys, user id
 * and authorization, and wraps it in a data model.
 */
#include "import/network/InstagramListing.h"

#include "api/outside/InstagramDataModel.h"
#include "api/outside/InstagramPageingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

namespace Quorbel::Import {

std::shared_ptr<InstagramDataModel> MakeInstagramListing(const QString& userId, const QString& token)
{
    using Url = QuorbelRequestUrlConstructor;
    auto controller = std::make_shared<InstagramPageingRequestController>(
        [](IUrlRequest& request) { return Url::GetInstagramBaseUrl(request); }, &Url::GetInstagramMyImagesUrl,
        BaseRequestController::Type::Get);
    controller->SetPageSize(InstagramPageingRequestController::DefaultPageSize);
    controller->PageSizeKey = Url::InstagramPageSizeKey;
    controller->OffestKey = Url::InstagramOffsetKey;
    controller->Parameters().Set("user_id", userId);
    controller->SetAuthorizationProparty({"Bearer", token});
    // The move leaves controller null in this function, so whatever the request needs has to be
    // set above this line.
    return std::make_shared<InstagramDataModel>(std::move(controller));
}

} // namespace Quorbel::Import
