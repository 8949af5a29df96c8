#pragma once

#include "api/records/editor/ItemType.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quorbel {

class ShopItem;

// A filter over the shop item table: kind flags, an install state, a tag, a
// keyword and a list of item uids, plus an order and shuffle settings that
// the query only carries. The same filter tests an item held in memory.
class ShopPackageQuery {
public:
    enum class OrderBy : std::int32_t {
        CREATED_DATE_ASC = 0,
        INSTALLED_DATE_ASC = 1,
        CREATED_DATE_DESC = 2,
        INSTALLED_DATE_DESC = 3,
        NONE = 4,
    };

    // A new query on every call.
    static std::shared_ptr<ShopPackageQuery> Instance();
    std::shared_ptr<ShopPackageQuery> Copy() const;

    ShopPackageQuery& HasClipart();
    ShopPackageQuery& HasTextArt();
    ShopPackageQuery& HasMask();
    ShopPackageQuery& HasFrame();
    ShopPackageQuery& HasCollageFrame();
    ShopPackageQuery& HasCollageBackground();
    ShopPackageQuery& NewInstalled();
    ShopPackageQuery& NewCategory();
    ShopPackageQuery& ShuffleResults();
    ShopPackageQuery& Installed(bool installed);
    // Sets the flag of the kind; kinds the table has no column for leave the
    // query as it is.
    ShopPackageQuery& HasItemOfType(ItemType itemType);
    ShopPackageQuery& HasTag(const QString& tag);
    ShopPackageQuery& HasKeyWord(const QString& keyword);
    ShopPackageQuery& SetShopItemUIDs(std::optional<QStringList> shopItemUIDs);
    ShopPackageQuery& SetShuffleOffset(std::int32_t shuffleOffset);
    ShopPackageQuery& OrderByRule(OrderBy order);

    std::optional<bool> GetHasClipart() const { return isHasClipart; }
    std::optional<bool> GetHasTextArt() const { return isHasTextArt; }
    std::optional<bool> GetHasMask() const { return isHasMask; }
    std::optional<bool> GetInstalled() const { return isInstalled; }
    std::optional<bool> GetHasFrame() const { return isHasFrame; }
    std::optional<bool> GetHasCollageFrame() const { return isHasCollageFrame; }
    std::optional<bool> GetHasCollageBackground() const { return isHasCollageBackground; }
    std::optional<bool> GetIsNewInstalled() const { return isNewInstalled; }
    std::optional<bool> GetIsNewCategory() const { return isNewCategory; }
    std::optional<bool> ShouldShuffleResults() const { return isShuffleResults; }
    std::int32_t GetShuffleOffset() const { return shuffleOffset; }
    const std::optional<QString>& GetTag() const { return tag; }
    const std::optional<QString>& GetKeyWord() const { return keyWord; }
    const std::optional<QStringList>& GetShopItemUIDs() const { return shopItemUIDs; }
    OrderBy GetOrder() const { return order; }

    // Whether the item passes the kind flags, the installed filter (only when
    // true), the tag, the keyword and a non-empty uid list; exact comparisons.
    bool CheckShopItem(const ShopItem& shopItem) const;

    // 0 and 1 as false and true; any other number is no answer.
    static std::optional<bool> ConvertToBoolean(std::int32_t value);

protected:
    ShopPackageQuery() = default;

private:
    static bool IsSet(const std::optional<bool>& flag) { return flag.value_or(false); }

    std::optional<bool> isHasClipart;
    std::optional<bool> isHasTextArt;
    std::optional<bool> isHasMask;
    std::optional<bool> isInstalled;
    std::optional<bool> isHasFrame;
    std::optional<bool> isHasCollageFrame;
    std::optional<bool> isHasCollageBackground;
    std::optional<bool> isNewInstalled;
    std::optional<bool> isNewCategory;
    std::optional<bool> isShuffleResults = false;
    std::int32_t shuffleOffset = 0;
    std::optional<QString> tag;
    std::optional<QString> keyWord;
    std::optional<QStringList> shopItemUIDs;
    OrderBy order = OrderBy::CREATED_DATE_ASC;
};

} // namespace Quorbel
