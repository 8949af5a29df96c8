/*
 * Fetches shop bundles through the shared ShopController and converts the outcome into the list
 * base's page answer, with the kind given at construction choosing the request.
 */
#include "shop/catalogue/ShopBundleDataModel.h"

#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopPageAnswer.h"

namespace Quorbel::Shop {

ShopBundleDataModel::ShopBundleDataModel(std::function<void()> itemsLoaded, ShopItemsType type) : shopItemsType(type)
{
    // Connected before Initialize(), so a load that finishes during it is still reported. An empty
    // function is not connected, as calling one would throw.
    if (itemsLoaded)
        connect(this, &NetworkDataModelBase::ItemsLoaded, this, std::move(itemsLoaded));
    Initialize();
}

QCoro::Task<std::optional<ShopBundleDataModel::Answer>> ShopBundleDataModel::RequestAsync(CancellationToken token)
{
    // Held across the await, so a CleanUp() meanwhile cannot destroy the controller under the
    // request.
    const std::shared_ptr<ShopController> controller = ShopController::Instance();
    if (shopItemsType == ShopItemsType::PaidBundle) {
        auto requesting = controller->GetPaidBundlesAsync(std::move(token));
        co_return ToPageAnswer(co_await requesting);
    }
    auto requesting = controller->GetAllBundlesAsync(std::move(token));
    co_return ToPageAnswer(co_await requesting);
}

QCoro::Task<void> ShopBundleDataModel::Refresh()
{
    ShopController::CleanUp();
    auto refreshing = BaseNetworkDataModel::Refresh();
    co_await refreshing;
}

void ShopBundleDataModel::Reload()
{
    ShopController::CleanUp();
    BaseNetworkDataModel::Reload();
}

} // namespace Quorbel::Shop
