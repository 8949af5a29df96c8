/*
 * Turns a list kind and an optional query into one controller call and hands the outcome to the
 * base list model as its single page. Loading arrives through RequestAsync, which takes the shared
 * controller and lets Request choose the operation. Refresh and Reload discard that controller
 * before they load, so RequestAsync picks up a new one, and both emit UpdateView only if the model
 * still exists afterwards.
 */
#include "shop/catalogue/ShopDataModel.h"

#include "core/async/FireAndForget.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopPageAnswer.h"

namespace Quorbel::Shop {

ShopDataModel::ShopDataModel(ShopItemsType type) : ShopDataModel(QString(), ItemsLoadedCallback(), type) {}

ShopDataModel::ShopDataModel(ItemsLoadedCallback itemsLoaded, ShopItemsType type)
    : ShopDataModel(QString(), std::move(itemsLoaded), type)
{
}

ShopDataModel::ShopDataModel(QString query, ShopItemsType type)
    : ShopDataModel(std::move(query), ItemsLoadedCallback(), type)
{
}

ShopDataModel::ShopDataModel(QString query, ItemsLoadedCallback itemsLoaded, ShopItemsType type)
    : sQuery(std::move(query)), shopItemsType(type)
{
    // An empty std::function throws when called, so it is not connected. Connecting before
    // Initialize lets the callback hear a signal raised from there.
    if (itemsLoaded)
        connect(this, &NetworkDataModelBase::ItemsLoaded, this, std::move(itemsLoaded));
    Initialize();
}

QCoro::Task<std::optional<ShopDataModel::Answer>> ShopDataModel::RequestAsync(CancellationToken token)
{
    // Held for the whole request: a refresh elsewhere may drop the instance.
    const std::shared_ptr<ShopController> controller = ShopController::Instance();
    auto requesting = Request(*controller, std::move(token));
    co_return ToPageAnswer(co_await requesting);
}

QCoro::Task<ShopOutcome> ShopDataModel::Request(ShopController& controller, CancellationToken token) const
{
    // There is no default label, so a compiler can warn about a kind added without a case; such a
    // kind would get the whole catalogue.
    switch (shopItemsType) {
    case ShopItemsType::New:
        return controller.GetNewItemsAsync(std::move(token));
    case ShopItemsType::Free:
        return controller.GetFreeItemsAsync(std::move(token));
    case ShopItemsType::MyItems:
        return controller.GetOwnItemsAsync(std::move(token));
    case ShopItemsType::ByType:
        return controller.GetSearchCardShowItems(sQuery, std::move(token));
    case ShopItemsType::Theme:
        return controller.GetThemeItems(sQuery, std::move(token));
    case ShopItemsType::FeaturedSearch:
        return controller.GetFeaturedSearchItemsAsync(std::move(token));
    case ShopItemsType::ShopSearch:
        return controller.GetSearchItems(sQuery, std::move(token));
    case ShopItemsType::None:
    case ShopItemsType::Crads:
    case ShopItemsType::PaidBundle:
        break;
    }
    return controller.GetAllItemsAsync(std::move(token));
}

QCoro::Task<void> ShopDataModel::Refresh()
{
    // Taken before the first suspension, because the model may be destroyed while the load runs.
    // After the await, this local in the coroutine frame has to show the model alive before any
    // member is touched.
    const std::weak_ptr<const int> alive = Lifetime();
    ShopController::CleanUp();
    auto refreshing = BaseNetworkDataModel::Refresh();
    co_await refreshing;
    if (!alive.expired())
        emit UpdateView();
}

void ShopDataModel::Reload()
{
    FireAndForget(ReloadThenUpdate());
}

QCoro::Task<void> ShopDataModel::ReloadThenUpdate()
{
    const std::weak_ptr<const int> alive = Lifetime();
    ShopController::CleanUp();
    auto reloading = ReloadAsync();
    co_await reloading;
    if (!alive.expired())
        emit UpdateView();
}

} // namespace Quorbel::Shop
