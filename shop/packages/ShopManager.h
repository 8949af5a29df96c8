#pragma once

#include "api/records/editor/ItemType.h"
#include "api/records/shop/ShopItem.h"
#include "resources/Category.h"
#include "resources/Detail.h"
#include "resources/FontDetail.h"
#include "resources/ShopCategory.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "shop/packages/InvalidShopPackageException.h"

#include <QList>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Shop {

using Resources::Category;
using Resources::Detail;
using Resources::FontDetail;
using Resources::ShopCategory;

// What the editor's choosers see of installed packages: the packages of one
// resource kind by install state, each with its package file, and single
// entries of a package (descriptor, icons, resource files, fonts) read
// through PackFileParser. Entries are read only from packages already on the
// device: nothing here downloads a package.
class ShopManager {
public:
    using Items = QList<std::shared_ptr<ShopItem>>;
    using Package = QPair<std::shared_ptr<ShopItem>, std::optional<IO::WFile>>;
    using Packages = QList<Package>;
    // An ordered map of item to its package file, in insertion order.
    using InstalledPackages = QList<QPair<std::shared_ptr<ShopItem>, IO::WFile>>;

    static ShopManager& Instance();

    // --- package contents ---

    // The package's descriptor ("<shop_item_uid>.json"), with packageName
    // set to the identifier. A format fault (no descriptor, bad JSON, bad
    // head) discards the package as damaged (DamagedPackages: deleted, the
    // install flag cleared and saved, the user told) and fails with
    // InvalidShopPackageException; a cancellation or a read error
    // deletes nothing and is passed on.
    QCoro::Task<std::shared_ptr<ShopCategory>> getShopCategoriesAsync(Package keyValue, CancellationToken token);
    // The last catalogue item with that identifier, or none.
    QCoro::Task<std::shared_ptr<ShopItem>> getShopItemWithPackageAsync(QString packagename);
    QCoro::Task<std::optional<QString>> getUriAsync(QString packagename);
    // Entries of the category's package: none when the catalogue does not
    // know it, when it is not on the device or has no such entry. Each entry
    // is read through PackageEntryReaders first; one they refuse (too large,
    // over the pixel budget, unreadable), or a package whose head no longer
    // reads, fails with PackageFormatException after DamagedPackages has
    // discarded the package and said so.
    QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Category> category,
                                                                   CancellationToken token);
    QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const ShopCategory> category,
                                                             std::shared_ptr<const Detail> detailItem,
                                                             CancellationToken token);
    QCoro::Task<std::optional<IO::WFile>> getSvgStreamAsync(std::shared_ptr<const ShopCategory> category,
                                                            std::shared_ptr<const Detail> detailItem,
                                                            CancellationToken token);
    QCoro::Task<std::optional<IO::WFile>> getFontDetailAsync(std::shared_ptr<const ShopCategory> category,
                                                             std::shared_ptr<const FontDetail> detailItem,
                                                             CancellationToken token);
    // The package's address when its file is on the device, else none.
    QCoro::Task<std::optional<QString>> getFontRealName(std::shared_ptr<const ShopCategory> category,
                                                        std::shared_ptr<const FontDetail> detailItem,
                                                        CancellationToken token);
    // Deletes the package file, clears and saves the item's flag, and yields
    // the error to raise.
    QCoro::Task<InvalidShopPackageException> throaExceptionAndUninstall(QString packagename);

    // --- packages of one kind ---

    QCoro::Task<Items> GetUserItemsWithTypeAsync(ItemType type);
    QCoro::Task<Packages> GetAllShopsItemsWithOneTypeAsync(ItemType type);
    QCoro::Task<Packages> GetAllShopsItemsAsync(ItemType type);
    QCoro::Task<Packages> GetInstalledShopsItemsAsync(ItemType type);
    QCoro::Task<Items> GetNotInstalledShopsItemsAsync(ItemType type);
    QCoro::Task<InstalledPackages> GetUserShopItemsAsync(ItemType type);

private:
    ShopManager() = default;

    // The package file of a catalogued package on the device, with its address.
    struct PackageOnDevice {
        std::shared_ptr<ShopItem> item;
        QString url;
        IO::WFile file;
    };
    QCoro::Task<std::optional<PackageOnDevice>> FindPackageAsync(QString packagename);
    QCoro::Task<std::optional<IO::WFile>> EntryAsync(QString packagename, QString entry, CancellationToken token);
    QCoro::Task<Items> SourceAsync(ItemType type, bool storeQuery, std::optional<bool> installed);
    static QCoro::Task<std::optional<IO::WFile>> PackageFileAsync(const ShopItem& item);
};

} // namespace Quorbel::Shop
