#pragma once

#include "shop/table/ShopPackageQuery.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace Quorbel {

class ShopItem;

// The statements of the local table of shop items and the SQLite file that
// runs them. Values reach the database bound to a prepared statement; the
// select texts quote every value (quotes doubled) and escape LIKE wildcards.
// Each operation opens a connection of its own on the thread that runs it,
// since a QtSql connection belongs to one thread.
class ShopDAO {
public:
    using ItemList = QList<std::shared_ptr<ShopItem>>;

    // The table's layout: created on a new file, recreated from any other
    // layout version (the table mirrors the catalogue; install state lives in
    // the catalogue's own store).
    class DBHelper {
    public:
        static DBHelper& Instance();
        void OnCreate(QSqlDatabase& database) const;
        void CreateShopItemsTable(QSqlDatabase& database) const;
        void OnUpgrade(QSqlDatabase& database, int oldVersion, int newVersion) const;

    private:
        DBHelper() = default;
    };

    static constexpr int DATABASE_VERSION = 9;
    static constexpr const char* SHOP_ITEMS_TABLE = "ShopItemsDB";

    static constexpr const char* ID = "ID";
    static constexpr const char* PACKAGE_ID = "packageID";
    static constexpr const char* TYPE = "type";
    static constexpr const char* CREATED = "created";
    static constexpr const char* SHOP_ITEM_UID = "shopItemUid";
    static constexpr const char* NAME = "name";
    static constexpr const char* BASE_URL = "baseUrl";
    static constexpr const char* DESCRIPTION_PACKAGE = "descriptionPackage";
    static constexpr const char* RULE = "rule";
    static constexpr const char* CATEGORY_URL = "categoryUrl";
    static constexpr const char* DOWNLOAD_URL = "downloadUrl";
    static constexpr const char* PACKAGE_PATH = "packagePath";
    static constexpr const char* NAME_PREFIX = "namePrefix";
    static constexpr const char* COLOR = "color";
    static constexpr const char* MINI_DESCRIPTION = "miniDescription";
    static constexpr const char* PREVIEW_TYPE = "previewType";
    static constexpr const char* PREVIEW_SIZE = "previewSize";
    static constexpr const char* NETWORK_PROVIDER = "networkProvider";
    static constexpr const char* BANNER_URL = "bannerUrl";
    static constexpr const char* ICON_URL = "iconUrl";
    static constexpr const char* PREVIEW_ICON_URL = "previewIconUrl";
    static constexpr const char* CATEGORY_ICON_URL = "categoryIconUrl";
    static constexpr const char* NETWORK_PROVIDER_ICON_URL = "networkProviderIconUrl";
    static constexpr const char* PROVIDER = "provider";
    static constexpr const char* CONTENT = "content";
    static constexpr const char* BRAND = "brand";
    static constexpr const char* PREVIEW_BACKGROUND_URL = "previewBgUrl";
    static constexpr const char* BANNER_COUNT = "bannerCount";
    static constexpr const char* PREVIEW_COUNT = "previewCount";
    static constexpr const char* TAGS = "tags";
    static constexpr const char* HIDDEN = "hidden";
    static constexpr const char* IS_NEW = "isNew";
    static constexpr const char* IS_LIVE = "isLive";
    static constexpr const char* HAS_CLIPART = "hasClipart";
    static constexpr const char* HAS_FRAME = "hasFrame";
    static constexpr const char* HAS_COLLAGE_BACKGROUND = "hasCollageBg";
    static constexpr const char* HAS_COLLAGE_FRAME = "hasCollageFrame";
    static constexpr const char* HAS_TEXT_ART = "hasTextArt";
    static constexpr const char* HAS_MASK = "hasMask";
    static constexpr const char* INSTALLED = "installed";
    static constexpr const char* HAS_LARGE_RES = "hasLargeRes";
    static constexpr const char* HAS_XLARGE_RES = "hasXlargeRes";
    static constexpr const char* HAS_XXLARGE_RES = "hasXXlargeRes";
    static constexpr const char* HAS_TEMPLATE = "hasTemplate";
    static constexpr const char* DOWNLOADS = "downloads";
    static constexpr const char* FEATURED_ORDER = "featuredOrder";
    static constexpr const char* FEATURED = "featured";
    static constexpr const char* KEYWORDS = "keywords";
    static constexpr const char* SIMILAR_ITEMS = "similarItems";
    static constexpr const char* INSTALL_DATE = "installDate";
    static constexpr const char* IS_NEW_CATEGORY = "isNewCategory";

    static ShopDAO& Instance();

    // Inserts the items in one transaction, on the thread pool.
    QCoro::Task<void> AddShopItems(ItemList newShopItems);
    // byEachOther: one transaction per item, so a failing item keeps the
    // ones before it.
    QCoro::Task<void> AddShopItems(ItemList newShopItems, bool byEachOther);
    void AddShopItem(const ShopItem& newShopItem);
    void DeleteItemsDB();
    // Records the item's install state in its row.
    void UpdateShopPackage(const ShopItem& item);
    // Reads the stored items on the thread pool and merges the fresh list
    // with them on the caller's thread, where the items raise their changes.
    QCoro::Task<void> SyncShopItems(std::optional<ItemList> newItems);
    // The stored items the query selects; no list when the store fails.
    std::optional<ItemList> GetShopItemsList(const ShopPackageQuery& query) const;

    static QString GetQuery(const ShopPackageQuery& query);
    static QString InsertItemIntoTableCommand();
    // The list insert prepares the one-row insert once and runs it per item.
    static QString InsertAllCommand();
    static QString UpdateShopPackageCommand(const ShopItem& item);
    static QVariantMap ShopItemToContentValue(const ShopItem& shopItem);
    static QVariantMap ShopItemToUpdateContentValue(const ShopItem& shopItem);
    // The map's values in the insert's parameter order; a parameter the map
    // has no value for throws rather than being stored as NULL.
    static QVariantList InsertBindings(const QVariantMap& values);
    // Every stored item with a fresh item's package id hands it is_new and
    // the installed state; the last such stored item wins.
    static std::optional<ItemList> SynchShopItems(std::optional<ItemList> newShopItems,
                                                  const std::optional<ItemList>& oldShopItems);

    // The database file, in the program's local folder.
    static QString DatabaseFilePath();

private:
    ShopDAO();
    static void Insert(const ItemList& items, bool byEachOther);
};

} // namespace Quorbel
