#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/outside/InstagramData.h"

#include <memory>

namespace Quorbel {

class BaseRequestController;

// The user's recent Instagram posts, page by page after the last post
// listed; a page without posts ends the list.
class InstagramDataModel final : public Network::DataModel::BaseNetworkDataModel<InstagramData> {
public:
    explicit InstagramDataModel(std::shared_ptr<BaseRequestController> controller);

    const std::shared_ptr<BaseRequestController>& Controller() const { return m_controller; }

    bool CanRequest() const override { return m_controller != nullptr; }
    bool IsPageingSupported() const override;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;
    bool CanLoadNextPage(const Answer& answer) override;
    void NextPage() override;

private:
    std::shared_ptr<BaseRequestController> m_controller;
};

} // namespace Quorbel
