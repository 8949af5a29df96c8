#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/shop/ShopCard.h"

#include <memory>

namespace Quorbel::Shop {

// The search page's cards, loaded whole; it refreshes through the list base
// alone and keeps the controller.
class ShopCardDataModel final : public Network::DataModel::BaseNetworkDataModel<std::shared_ptr<ShopCard>> {
    Q_OBJECT

public:
    ShopCardDataModel();

    bool CanRequest() const override { return true; }
    bool IsPageingSupported() const override { return false; }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;
};

} // namespace Quorbel::Shop
