/*
 * Sets up the requests behind a photo's related lists. The address lambdas hold their own copy of
 * the path or identifier, so the lists do not need the photo once the constructor is done.
 */
#include "social/browser/RelatedPhotoLists.h"

#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/NetworkConsts.h"

namespace Quorbel {

namespace {

const QString IncludeUser = QStringLiteral("include_user=true");

bool Counted(const std::optional<int>& count) { return count.value_or(0) != 0; }

} // namespace

RelatedPhotoLists::RelatedPhotoLists(const Photo& photo)
{
    const QString id = photo.id();
    const QString similarPath = NetworkConsts::GetPhotosSimilarInfo + id + QStringLiteral(".json");
    similar = std::make_unique<Model>(std::make_shared<RequestController>(
        [similarPath](IUrlRequest&) { return similarPath; }, BaseRequestController::Type::Get));
    if (Counted(photo.forks_count())) {
        // Unlike the other two addresses, this one is put together on each call, because it ends
        // in the controller's query parameters as they stand at that moment.
        auto request = std::make_shared<PagingRequestController>(
            [id](IUrlRequest& controller) {
                return NetworkConsts::GetPhotosForksInfo + id + QStringLiteral(".json?") + IncludeUser + u'&'
                       + controller.RequestProparties()->ToQueryText();
            },
            BaseRequestController::Type::Get);
        // The key names and the page size are set before the controller is moved into the model;
        // request is empty after that.
        request->OffestKey = QStringLiteral("offset");
        request->PageSizeKey = QStringLiteral("limit");
        request->SetPageSize(RemixPageSize);
        remixed = std::make_unique<Model>(std::move(request));
    }
    if (Counted(photo.sources_count())) {
        // The whole path is fixed here, with no paging parameters.
        const QString path = NetworkConsts::GetPhotosOriginalsInfo + id + QStringLiteral(".json?") + IncludeUser;
        sources = std::make_unique<Model>(std::make_shared<RequestController>(
            [path](IUrlRequest&) { return path; }, BaseRequestController::Type::Get));
    }
}

RelatedPhotoLists::~RelatedPhotoLists() = default;

void RelatedPhotoLists::Cancel()
{
    // The remix and source lists may be null, hence the check in the loop.
    for (Model* list : {similar.get(), remixed.get(), sources.get()})
        if (list)
            list->CancelRequests();
}

} // namespace Quorbel
