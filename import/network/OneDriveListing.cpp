#include "import/network/OneDriveListing.h"

#include "api/outside/SkyDriveDataModel.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "import/network/CloudAccounts.h"

namespace Quorbel::Import {

namespace {

constexpr int PageSize = 10;

// Once the first page has been asked, a "folderonly" narrowing is dropped, so
// the pages after it bring the folder's photos as well.
class LiveListRequest final : public PagingRequestController {
public:
    using PagingRequestController::PagingRequestController;

    QCoro::Task<HttpAnswer> DoRequestAsync(CancellationToken token) override
    {
        auto sending = PagingRequestController::DoRequestAsync(token);
        HttpAnswer answer = co_await sending;
        Parameters().Remove(QStringLiteral("type"));
        co_return answer;
    }
    using BaseRequestController::DoRequestAsync;
};

} // namespace

std::shared_ptr<SkyDriveDataModel> MakeOneDriveListing(const QString& folderId, const QString& token, bool folderOnly)
{
    auto request = std::make_shared<LiveListRequest>(
        [](IUrlRequest& r) { return QuorbelRequestUrlConstructor::GetLiveBaseUrl(r); },
        &QuorbelRequestUrlConstructor::GetLiveFolderUrl, BaseRequestController::Type::Get);
    request->SetPageSize(PageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    // The token goes in the header: addresses end up in proxies' and servers' logs.
    request->SetAuthorizationProparty({QStringLiteral("Bearer"), token});
    request->Parameters().Set("FolderId", folderId);
    if (folderOnly)
        request->Parameters().Set("type", "folderonly");
    return std::make_shared<SkyDriveDataModel>(std::move(request), CloudAccounts());
}

} // namespace Quorbel::Import
