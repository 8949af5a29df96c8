#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/outside/IListingFailure.h"
#include "api/outside/InstagramData.h"
#include "api/outside/ListingFailure.h"

#include <memory>

namespace Quorbel {

// The user's recent Instagram posts, page by page after the last post
// listed; a page without posts ends the list.
class InstagramDataModel final : public Network::DataModel::NetworkDataModel<InstagramData>, public IListingFailure {
public:
    explicit InstagramDataModel(std::shared_ptr<BaseRequestController> controller);

    bool IsPageingSupported() const override;
    std::exception_ptr LastFailure() const override { return m_failure.Last(); }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;
    bool CanLoadNextPage(const Answer& answer) override;
    void NextPage() override;

private:
    QCoro::Task<std::optional<Answer>> ReadPageAsync(CancellationToken token);

    ListingFailure m_failure;
};

} // namespace Quorbel
