#pragma once

#include "api/records/editor/ItemType.h"
#include "api/records/shop/ShopItem.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <QList>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Resources {

class Detail;
class ShopCategory;

// Where the resource downloads reach the shop, which lies above the records:
// the files inside installed packages, the package downloader's cache chain
// and the background packages. The shop implements it over its manager and
// downloader; the application installs it at start.
class IShopResourceFiles {
public:
    // A catalogue entry with its package file when the package is installed.
    using Package = QPair<std::shared_ptr<ShopItem>, std::optional<IO::WFile>>;

    virtual ~IShopResourceFiles() = default;

    // The item's file taken out of the category's installed package, or
    // nothing when the package or the entry is missing.
    virtual QCoro::Task<std::optional<IO::WFile>> getSvgStreamAsync(std::shared_ptr<const ShopCategory> category,
                                                                    std::shared_ptr<const Detail> detailItem,
                                                                    CancellationToken token) = 0;
    // The local file of a download address: the cached one when the address
    // is in the package downloader's cache, else downloaded and cached;
    // nothing when it cannot be had.
    virtual QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString address, CancellationToken token) = 0;
    // Every catalogue package of the kind, installed ones with their file.
    virtual QCoro::Task<QList<Package>> GetAllShopsItemsWithOneTypeAsync(ItemType type) = 0;
    // The category read from an installed package's descriptor.
    virtual QCoro::Task<std::shared_ptr<ShopCategory>> getShopCategoriesAsync(Package keyValue,
                                                                             CancellationToken token) = 0;

    // The instance the downloads use; nothing until the application sets one
    // (a download that needs it then fails).
    static std::shared_ptr<IShopResourceFiles> Current();
    static void SetCurrent(std::shared_ptr<IShopResourceFiles> files);
};

} // namespace Quorbel::Resources
