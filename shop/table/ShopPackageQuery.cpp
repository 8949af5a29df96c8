/*
 * Builds up a filter through setters that return the query itself, and tests items in memory
 * against it. Each setting is optional, and CheckShopItem joins those that are set with "and",
 * leaving the others out of the test. Order, shuffle and the two "new" flags are only stored here
 * and play no part in that test.
 */
#include "shop/table/ShopPackageQuery.h"

#include "api/records/shop/ShopItem.h"

namespace Quorbel {

namespace {

// An item without a list holds nothing, so it fails any tag or keyword filter. The whole element
// must match: "art" is not found in a list with only "artistic".
bool Holds(const std::optional<QStringList>& list, const QString& element)
{
    return list && list->contains(element, Qt::CaseSensitive);
}

} // namespace

std::shared_ptr<ShopPackageQuery> ShopPackageQuery::Instance()
{
    // The constructor is protected, so make_shared cannot reach it.
    return std::shared_ptr<ShopPackageQuery>(new ShopPackageQuery);
}

std::shared_ptr<ShopPackageQuery> ShopPackageQuery::Copy() const
{
    // The copy has its own settings, so setting more on it leaves this query as it was.
    return std::shared_ptr<ShopPackageQuery>(new ShopPackageQuery(*this));
}

// The setters return a reference and not an owner. A chain that starts at Instance() must keep the
// shared pointer somewhere, or the query is gone when the statement ends.
ShopPackageQuery& ShopPackageQuery::HasClipart() { isHasClipart = true; return *this; }
ShopPackageQuery& ShopPackageQuery::HasTextArt() { isHasTextArt = true; return *this; }
ShopPackageQuery& ShopPackageQuery::HasMask() { isHasMask = true; return *this; }
ShopPackageQuery& ShopPackageQuery::HasFrame() { isHasFrame = true; return *this; }
ShopPackageQuery& ShopPackageQuery::HasCollageFrame() { isHasCollageFrame = true; return *this; }
ShopPackageQuery& ShopPackageQuery::HasCollageBackground() { isHasCollageBackground = true; return *this; }
ShopPackageQuery& ShopPackageQuery::NewInstalled() { isNewInstalled = true; return *this; }
ShopPackageQuery& ShopPackageQuery::NewCategory() { isNewCategory = true; return *this; }
ShopPackageQuery& ShopPackageQuery::ShuffleResults() { isShuffleResults = true; return *this; }
// False is kept apart from unset for readers of GetInstalled, though CheckShopItem filters by
// neither.
ShopPackageQuery& ShopPackageQuery::Installed(bool installed) { isInstalled = installed; return *this; }
ShopPackageQuery& ShopPackageQuery::HasTag(const QString& value) { tag = value; return *this; }
ShopPackageQuery& ShopPackageQuery::HasKeyWord(const QString& value) { keyWord = value; return *this; }
ShopPackageQuery& ShopPackageQuery::SetShuffleOffset(std::int32_t value) { shuffleOffset = value; return *this; }
ShopPackageQuery& ShopPackageQuery::OrderByRule(OrderBy value) { order = value; return *this; }

ShopPackageQuery& ShopPackageQuery::SetShopItemUIDs(std::optional<QStringList> value)
{
    shopItemUIDs = std::move(value);
    return *this;
}

ShopPackageQuery& ShopPackageQuery::HasItemOfType(ItemType itemType)
{
    // A kind is added to those already set. Asking for Frame and then Mask accepts only items that
    // have both.
    switch (itemType) {
    case ItemType::Clipart:
    case ItemType::CommentsSticker:
        return HasClipart();
    case ItemType::Frame:
        return HasFrame();
    case ItemType::Background:
        return HasCollageBackground();
    case ItemType::CollageFrame:
        return HasCollageFrame();
    case ItemType::TextArt:
        return HasTextArt();
    case ItemType::Mask:
        return HasMask();
    default:
        return *this;
    }
}

bool ShopPackageQuery::CheckShopItem(const ShopItem& shopItem) const
{
    const auto& data = *shopItem.data();
    // Taken once and kept, so all the kind tests below read the same set of flags.
    const ShopItemProps props = data.props();
    if (IsSet(isHasClipart) && !props.has_clipart)
        return false;
    if (IsSet(isHasTextArt) && !props.has_textart)
        return false;
    if (IsSet(isHasMask) && !props.has_mask)
        return false;
    if (IsSet(isHasFrame) && !props.has_frame)
        return false;
    if (IsSet(isHasCollageBackground) && !props.has_collage_bg)
        return false;
    if (IsSet(isHasCollageFrame) && !props.has_collage_frame)
        return false;
    if (IsSet(isInstalled) && !shopItem.IsInstalled())
        return false;
    if (tag && !Holds(shopItem.tags, *tag))
        return false;
    if (keyWord && !Holds(data.keywords, *keyWord))
        return false;
    // An empty uid list filters nothing, just like no list; it does not mean that no item may
    // pass.
    if (shopItemUIDs && !shopItemUIDs->isEmpty() && !shopItemUIDs->contains(data.shop_item_uid, Qt::CaseSensitive))
        return false;
    return true;
}

// No answer for a number such as 2 leaves the choice to the caller; the row reader takes it as
// false.
std::optional<bool> ShopPackageQuery::ConvertToBoolean(std::int32_t value)
{
    if (value == 0)
        return false;
    if (value == 1)
        return true;
    return std::nullopt;
}

} // namespace Quorbel
