#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Resources {

class Category;
class Detail;
class ShopCategory;

// Where the resource records find the icons inside an installed shop
// package. The shop implements it over its package access; the application
// wires it in at start.
class IShopPackageIcons {
public:
    virtual ~IShopPackageIcons() = default;

    // The item's icon entry (named by its `icon`) of the category's package,
    // or nothing when the package or the entry is missing.
    virtual QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const ShopCategory> category,
                                                                     std::shared_ptr<const Detail> detailItem,
                                                                     CancellationToken token) = 0;
    // The category's icon entry of its package, or nothing.
    virtual QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Category> category,
                                                                           CancellationToken token) = 0;

    // The instance the records use; nothing until the application sets one.
    static std::shared_ptr<IShopPackageIcons> Current();
    static void SetCurrent(std::shared_ptr<IShopPackageIcons> icons);
};

} // namespace Quorbel::Resources
