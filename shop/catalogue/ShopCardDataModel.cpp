/*
 * Supplies the search cards by awaiting the shared ShopController and converting its outcome into
 * a page answer; construction ends by calling the base's Initialize().
 */
#include "shop/catalogue/ShopCardDataModel.h"

#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopPageAnswer.h"

namespace Quorbel::Shop {

ShopCardDataModel::ShopCardDataModel() { Initialize(); }

QCoro::Task<std::optional<ShopCardDataModel::Answer>> ShopCardDataModel::RequestAsync(CancellationToken token)
{
    auto carding = ShopController::Instance()->GetSearchCardItems(std::move(token));
    co_return ToPageAnswer(co_await carding);
}

} // namespace Quorbel::Shop
