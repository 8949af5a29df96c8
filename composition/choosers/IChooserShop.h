#pragma once

#include "api/records/editor/ItemType.h"
#include "api/records/shop/ShopItem.h"
#include "resources/ShopCategory.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <QList>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Choosers {

// What the choosers ask of the shop: the packages of a kind by install
// state, a package's category, a package file already in the package cache
// and the install of a package. The default goes to the shop's manager,
// downloader and item downloads; tests put their own in its place.
class IChooserShop {
public:
    using Package = QPair<std::shared_ptr<ShopItem>, std::optional<IO::WFile>>;

    virtual ~IChooserShop() = default;

    virtual QCoro::Task<QList<Package>> GetInstalledShopsItemsAsync(ItemType type) = 0;
    virtual QCoro::Task<QList<std::shared_ptr<ShopItem>>> GetNotInstalledShopsItemsAsync(ItemType type) = 0;
    // The category of an installed package's descriptor; fails for a package
    // that cannot be read.
    virtual QCoro::Task<std::shared_ptr<Resources::ShopCategory>> getShopCategoriesAsync(Package package,
                                                                                        CancellationToken token) = 0;
    // The package file of a download address, when the cache holds it.
    virtual QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString address) = 0;
    // Downloads and installs the item's package; none (after telling the
    // user) when that fails.
    virtual QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) = 0;
    // The same, stopped by the token: then none, without a message.
    virtual QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item, CancellationToken token)
    {
        (void)token;
        return Download(std::move(item));
    }
    // Bytes received and the announced size (-1 while unknown) of the item's
    // running download; none when none runs.
    virtual std::optional<QPair<qint64, qint64>> DownloadProgress(const ShopItem& item) const
    {
        (void)item;
        return std::nullopt;
    }

    static std::shared_ptr<IChooserShop> Current();
    // Null puts the shop's own back.
    static void SetCurrent(std::shared_ptr<IChooserShop> shop);
};

} // namespace Quorbel::Choosers
