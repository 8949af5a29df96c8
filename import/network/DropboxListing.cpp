/*
 * Builds the data model for one Dropbox folder: a GET controller gets its two address builders,
 * its parameters and its authorization, and is then handed to the model as a shared pointer, so it
 * can outlive this call.
 */
#include "import/network/DropboxListing.h"

#include "api/outside/DropBoxDataModel.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

namespace Quorbel::Import {

std::shared_ptr<DropBoxDataModel> MakeDropboxListing(const QString& path, const QString& token)
{
    auto controller = std::make_shared<RequestController>(
        [](IUrlRequest& request) { return QuorbelRequestUrlConstructor::GetDropboxBaseUrl(request); },
        &QuorbelRequestUrlConstructor::GetDropboxMetaDataUrl, BaseRequestController::Type::Get);
    controller->Parameters().Set("root", "dropbox");
    controller->Parameters().Set("path", path);
    controller->SetAuthorizationProparty({"Bearer", token});
    return std::make_shared<DropBoxDataModel>(controller);
}

} // namespace Quorbel::Import
