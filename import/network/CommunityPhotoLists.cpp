/*
 * Builds the requests behind the two community photo lists. Both makers pass a URL function and
 * their fixed parameters to PagedList, which adds the shared paging settings and wraps the request
 * in a list.
 */
#include "import/network/CommunityPhotoLists.h"

#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

namespace Quorbel::Import {

namespace {

using Url = QuorbelRequestUrlConstructor;

// The request is fully set up before it is moved into the list, because this function's pointer is
// empty afterwards.
std::shared_ptr<CommunityPhotoList> PagedList(RequestController::GetUrlDelegate url, const RequestParameters& parameters)
{
    auto request = std::make_shared<PagingRequestController>(std::move(url), BaseRequestController::Type::Get);
    for (const auto& [key, value] : parameters.Pairs())
        request->Parameters().Set(key, value);
    request->SetPageSize(CommunityPageSize);
    request->PageSizeKey = Url::QuorbelPageSizeKey;
    request->OffestKey = Url::QuorbelOffsetKey;
    return std::make_shared<CommunityPhotoList>(std::move(request));
}

} // namespace

// Each call makes a new request and list, so two pages showing these photos do not share loading
// progress.
std::shared_ptr<CommunityPhotoList> MakeMyPhotosList()
{
    return PagedList(&Url::GetUserPhotosUrl, RequestParameters{{QStringLiteral("id"), QStringLiteral("me")}});
}

std::shared_ptr<CommunityPhotoList> MakeReworkableList(const QString& queryText)
{
    // The filter and the text travel as separate parameters, so changing the search text means
    // building a new list.
    return PagedList(&Url::GetSearchPhotosUrl,
                     RequestParameters{{QStringLiteral("reworkable"), QStringLiteral("1")}, {QStringLiteral("q"), queryText}});
}

} // namespace Quorbel::Import
