#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/outside/IListingFailure.h"
#include "api/outside/ListingFailure.h"
#include "api/outside/SkyDriveData.h"

#include <functional>
#include <memory>

namespace Quorbel {

class IOutsideTokens;

// A OneDrive folder's albums, folders and photos for the picture chooser.
// When the service no longer takes the token (its "request_token_expired"
// answer, or a 401), the stored token is removed and TokenExpired is raised
// once for that request, so the import page can sign in again.
class SkyDriveDataModel final : public Network::DataModel::NetworkDataModel<SkyDriveData>, public IListingFailure {
public:
    using TokenExpiredHandler = std::function<void(SkyDriveDataModel* sender)>;

    SkyDriveDataModel(std::shared_ptr<BaseRequestController> controller, std::shared_ptr<IOutsideTokens> tokens);

    // Shared by every OneDrive list; the number removes the handler again.
    static int AddTokenExpired(TokenExpiredHandler handler);
    static void RemoveTokenExpired(int handler);

    std::exception_ptr LastFailure() const override { return m_failure.Last(); }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    QCoro::Task<std::optional<Answer>> ReadFolderAsync(CancellationToken token);
    QCoro::Task<void> ExpireToken();

    ListingFailure m_failure;

    std::shared_ptr<IOutsideTokens> m_tokens;
};

} // namespace Quorbel
