/*
 * Joins two resource interfaces in one stateless class, so a single object can serve both package
 * icons and the wider set of shop files.
 */
#pragma once

#include "resources/IShopPackageIcons.h"
#include "resources/IShopResourceFiles.h"

namespace Quorbel::Shop {

// The resource records' view of the shop: package entries, their icons and
// background packages through the shop manager, addresses through the
// package downloader's cache chain.
class ShopResourceFiles final : public Resources::IShopResourceFiles, public Resources::IShopPackageIcons {
public:
    // The arguments are taken by value, so the caller's own pointers and token stay valid after
    // the implementation moves its copies on.
    QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const Resources::ShopCategory> category,
                                                             std::shared_ptr<const Resources::Detail> detailItem,
                                                             CancellationToken token) override;
    QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Resources::Category> category,
                                                                   CancellationToken token) override;
    QCoro::Task<std::optional<IO::WFile>> getSvgStreamAsync(std::shared_ptr<const Resources::ShopCategory> category,
                                                            std::shared_ptr<const Resources::Detail> detailItem,
                                                            CancellationToken token) override;
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString address, CancellationToken token) override;
    // Takes no token, so a caller cannot cancel this listing. Entries without a file are packages
    // that are not installed.
    QCoro::Task<QList<Package>> GetAllShopsItemsWithOneTypeAsync(ItemType type) override;
    // Expects an entry of the kind listed by GetAllShopsItemsWithOneTypeAsync, an item paired with
    // its optional file.
    QCoro::Task<std::shared_ptr<Resources::ShopCategory>> getShopCategoriesAsync(Package keyValue,
                                                                                CancellationToken token) override;
};

} // namespace Quorbel::Shop
