#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/shop/ShopItem.h"
#include "shop/catalogue/ShopHandlerArray.h"
#include "shop/catalogue/ShopItemsType.h"

#include <QString>

#include <functional>
#include <memory>

namespace Quorbel::Shop {

class ShopController;

// The catalogue items of one list kind, loaded whole in one call of the
// controller; it never pages. Refreshing or reloading drops the controller
// first, so the list (and every other shop list after it) is built from a
// new catalogue request.
class ShopDataModel final : public Network::DataModel::BaseNetworkDataModel<std::shared_ptr<ShopItem>> {
    Q_OBJECT

public:
    using ItemsLoadedCallback = std::function<void()>;

    explicit ShopDataModel(ShopItemsType type);
    ShopDataModel(ItemsLoadedCallback itemsLoaded, ShopItemsType type);
    ShopDataModel(QString query, ShopItemsType type);
    ShopDataModel(QString query, ItemsLoadedCallback itemsLoaded, ShopItemsType type);

    ShopItemsType Type() const { return shopItemsType; }
    // The search text, the card key or the theme tag; "" for other kinds.
    const QString& Query() const { return sQuery; }

    bool CanRequest() const override { return true; }
    bool IsPageingSupported() const override { return false; }
    QCoro::Task<void> Refresh() override;
    void Reload() override;

signals:
    // After every Refresh and Reload.
    void UpdateView();

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    // The controller operation of the model's kind.
    QCoro::Task<ShopOutcome> Request(ShopController& controller, CancellationToken token) const;
    QCoro::Task<void> ReloadThenUpdate();

    QString sQuery;
    ShopItemsType shopItemsType;
};

} // namespace Quorbel::Shop
