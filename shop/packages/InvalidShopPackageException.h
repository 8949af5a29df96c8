#pragma once

#include "api/records/shop/ShopItem.h"

#include <memory>
#include <stdexcept>

namespace Quorbel::Shop {

// A package whose descriptor cannot be read; it has been uninstalled.
// Message: "Please Install <name> package", or "Please Install the package
// again" when the catalogue does not know the package.
class InvalidShopPackageException : public std::runtime_error {
public:
    explicit InvalidShopPackageException(std::shared_ptr<ShopItem> shop)
        : std::runtime_error(MessageFor(shop.get()).toStdString()), Shop(std::move(shop))
    {
    }

    std::shared_ptr<ShopItem> Shop;

    QString Message() const { return QString::fromUtf8(what()); }

private:
    static QString MessageFor(const ShopItem* shop)
    {
        if (!shop)
            return QStringLiteral("Please Install the package again");
        return QStringLiteral("Please Install ") + shop->data()->name + QStringLiteral(" package");
    }
};

} // namespace Quorbel::Shop
