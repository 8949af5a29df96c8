#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/outside/Content.h"
#include "api/outside/IListingFailure.h"
#include "api/outside/ListingFailure.h"

#include <functional>
#include <memory>

namespace Quorbel {

class BaseRequestController;

// The pictures and folders of one Dropbox folder, for the picture chooser:
// folders first, then image files, each in the listing's order. A listing is
// one page unless the controller is a paging one.
class DropBoxDataModel final : public Network::DataModel::BaseNetworkDataModel<Content>, public IListingFailure {
public:
    explicit DropBoxDataModel(std::shared_ptr<BaseRequestController> controller);

    const std::shared_ptr<BaseRequestController>& Controller() const { return m_controller; }

    bool CanRequest() const override { return m_controller != nullptr; }

    // Called when the service refuses the token the listing carried (401),
    // after which the listing shows its error state as for any failure.
    void SetTokenRefused(std::function<void()> handler) { m_tokenRefused = std::move(handler); }
    bool IsPageingSupported() const override;
    std::exception_ptr LastFailure() const override { return m_failure.Last(); }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    QCoro::Task<std::optional<Answer>> ReadFolderAsync(CancellationToken token);

    ListingFailure m_failure;
    std::shared_ptr<BaseRequestController> m_controller;
    std::function<void()> m_tokenRefused;
};

} // namespace Quorbel
