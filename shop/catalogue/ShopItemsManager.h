#pragma once

#include "api/records/shop/IShopItemsManager.h"
#include "api/records/editor/ItemType.h"
#include "api/records/shop/ShopItem.h"
#include "core/async/TaskCompletionSource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Shop {

// The one catalogue list the program shares, with every item's install flag,
// kept in the object store under "shopPackagesResponceCacheQB". Holders get
// the store's own item objects, never copies, so a flag set on any of them is
// what the next save writes.
//
// Loading never writes: a stored list that cannot be read is copied aside
// ("shopPackagesResponceCacheQB.unreadable") and nothing is held, so the next
// catalogue from the service replaces it without anything being lost. Saves
// run one after another, each writing the whole list.
class ShopItemsManager final : public IShopItemsManager {
public:
    static inline const QString ShopRequestCachePath = QStringLiteral("shopPackagesResponceCacheQB");
    static inline const QString UnreadableCachePath = QStringLiteral("shopPackagesResponceCacheQB.unreadable");

    static const std::shared_ptr<ShopItemsManager>& Instance();
    // A holder of its own over the same store (the program uses Instance).
    ShopItemsManager() = default;

    const std::optional<Items>& ShopItems() const { return m_shopItems; }
    // Holds the list, then saves it; none is held but never written.
    void set_ShopItems(std::optional<Items> items);
    // Starts a save of the held list; nothing when none is held.
    void Update();
    // Completes when every save started so far has been written (or failed).
    QCoro::Task<void> WaitForSavesAsync();

    // The held list when it has items, else the stored list (held, not saved).
    QCoro::Task<std::optional<Items>> GetShopItems();
    // Holds a fresh catalogue and saves it. An item whose identifier matches
    // one held already is merged into the held object, which keeps its
    // install flag, so the objects handed out stay the live ones.
    QCoro::Task<void> SetShopItems(Items shopItems);

    std::shared_ptr<ShopItem> GetItemByUid(const QString& uid) const;
    // The held object for a record of an item fetched on its own (a deep
    // link's), refreshed from that record and keeping its install flag, so
    // the flag set on it is the one the next save writes; the record itself
    // when the store holds no such item (the stored list is loaded first).
    QCoro::Task<std::shared_ptr<ShopItem>> AdoptAsync(std::shared_ptr<ShopItem> fetched);
    QCoro::Task<std::shared_ptr<ShopItem>> GetItemByUidAsync(QString uid);
    // The held items matching any of uids, in list order, each once.
    Items GetItemsByUids(const QStringList& uids) const;

    // The held items carrying a kind, after the catalogue request: all of
    // them, or those whose install flag equals `installed`. Before a flag
    // decides, a set flag whose package file has gone is cleared (and
    // saved), so such an item lists as not installed and can be installed again.
    QCoro::Task<Items> GetCliparts(std::optional<bool> installed) override;
    QCoro::Task<Items> GetBackground(std::optional<bool> installed) override;
    QCoro::Task<Items> GetTextArt(std::optional<bool> installed) override;
    QCoro::Task<Items> GetMasks(std::optional<bool> installed) override;
    QCoro::Task<Items> GetCollageFrame(std::optional<bool> installed) override;
    QCoro::Task<Items> GetFrames(std::optional<bool> installed) override;

    QCoro::Task<Items> GetByKind(ItemType type, std::optional<bool> installed);
    // Clears the flag of each flagged item whose package file has gone;
    // saves when one changed.
    QCoro::Task<void> FixInstallFlags(Items items);

private:
    QCoro::Task<void> SaveAsync(Items items, std::optional<TaskCompletionSource<void>> previous,
                                TaskCompletionSource<void> done);
    QCoro::Task<void> KeepUnreadableAsync();

    std::optional<Items> m_shopItems;
    std::optional<TaskCompletionSource<void>> m_lastSave;
};

} // namespace Quorbel::Shop
