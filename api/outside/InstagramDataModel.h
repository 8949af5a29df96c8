#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/outside/InstagramData.h"

#include <memory>

namespace Quorbel {

// The user's recent Instagram posts, page by page after the last post
// listed; a page without posts ends the list.
class InstagramDataModel final : public Network::DataModel::NetworkDataModel<InstagramData> {
public:
    explicit InstagramDataModel(std::shared_ptr<BaseRequestController> controller);

    bool IsPageingSupported() const override;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;
    bool CanLoadNextPage(const Answer& answer) override;
    void NextPage() override;
};

} // namespace Quorbel
