#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/shop/ShopBoundleMini.h"
#include "shop/catalogue/ShopItemsType.h"

#include <functional>
#include <memory>

namespace Quorbel::Shop {

// The bundles, loaded whole: the paid ones for PaidBundle, all of them for
// every other kind. Refreshing or reloading drops the controller first.
class ShopBundleDataModel final
    : public Network::DataModel::BaseNetworkDataModel<std::shared_ptr<ShopBoundleMini>> {
    Q_OBJECT

public:
    ShopBundleDataModel(std::function<void()> itemsLoaded, ShopItemsType type);

    ShopItemsType Type() const { return shopItemsType; }

    bool CanRequest() const override { return true; }
    bool IsPageingSupported() const override { return false; }
    QCoro::Task<void> Refresh() override;
    void Reload() override;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    ShopItemsType shopItemsType;
};

} // namespace Quorbel::Shop
