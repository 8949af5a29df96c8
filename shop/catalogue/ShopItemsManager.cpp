/*
 * Keeps the catalogue list in memory as shared item objects and mirrors it to the object store as
 * JSON. New catalogues enter through SetShopItems, which merges them into the objects already
 * held, while GetShopItems fills the list from the store when none or an empty one is held. Flag
 * changes reach the store through Update, which queues a save of the whole list behind the
 * previous save. The kind queries wait for the controller's catalogue request, filter the held
 * list and, when asked about the install state, first correct the flags through FixInstallFlags.
 */
#include "shop/catalogue/ShopItemsManager.h"

#include "core/async/FireAndForget.h"
#include "core/cache/DiskCacheRegistry.h"
#include "foundation/settings/LocalStorageKey.h"
#include "foundation/storage/StorageManager.h"
#include "shop/catalogue/ShopController.h"
#include "shop/packages/ShopDownloader.h"

#include <QHash>
#include <QSet>

namespace Quorbel::Shop {
namespace {

using Store = StorageManager<nlohmann::json>;

bool Matches(const ShopItem& item, const QString& uid) { return item.data()->shop_item_uid == uid; }

// The stored list, or none when nothing (or null) is stored; raises for a
// stored value that is not a list of items.
std::optional<IShopItemsManager::Items> ReadList(const nlohmann::json& stored)
{
    if (stored.is_null())
        return std::nullopt;
    if (!stored.is_array())
        throw std::invalid_argument("the stored shop list is not an array");
    IShopItemsManager::Items items;
    items.reserve(static_cast<qsizetype>(stored.size()));
    // One element that fails to convert raises out of the loop, so the list is read whole or not
    // at all.
    for (const nlohmann::json& element : stored) {
        auto item = std::make_shared<ShopItem>();
        element.get_to(*item);
        items.append(std::move(item));
    }
    return items;
}

// The held item takes the fresh record's members and keeps its own flag.
void Refresh(ShopItem& held, const ShopItem& fresh)
{
    // Overwriting IsInstalled in the JSON before it is read back is what keeps the flag: a held
    // item set to true stays true even if the fresh record says false.
    nlohmann::json record = fresh;
    record["IsInstalled"] = held.IsInstalled();
    record.get_to(held);
}

nlohmann::json WriteList(const IShopItemsManager::Items& items)
{
    // Starts as an array because a default json value is null, which ReadList takes for nothing
    // stored. An empty list is thus written as [] and reads back as an empty list.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items) {
        if (item)
            list.push_back(nlohmann::json(*item));
    }
    return list;
}

} // namespace

const std::shared_ptr<ShopItemsManager>& ShopItemsManager::Instance()
{
    static const std::shared_ptr<ShopItemsManager> instance = std::make_shared<ShopItemsManager>();
    return instance;
}

void ShopItemsManager::set_ShopItems(std::optional<Items> items)
{
    m_shopItems = std::move(items);
    Update();
}

void ShopItemsManager::Update()
{
    if (!m_shopItems)
        return;
    // Each save gets its own completion and waits for the one before. Three calls in a row form a
    // chain in which the third waits for the second and the second for the first, so m_lastSave
    // alone stands for all of them.
    const TaskCompletionSource<void> done;
    auto previous = std::exchange(m_lastSave, done);
    FireAndForget(SaveAsync(*m_shopItems, std::move(previous), done)); // runs on; WaitForSavesAsync follows it
}

QCoro::Task<void> ShopItemsManager::SaveAsync(Items items, std::optional<TaskCompletionSource<void>> previous,
                                              TaskCompletionSource<void> done)
{
    try {
        if (previous) {
            auto waiting = previous->Task();
            co_await waiting;
        }
        // Written from the list as it is now, so a save that waited writes
        // the latest flags.
        auto writing = Store::Instance().SetValue(ShopRequestCachePath, WriteList(items));
        co_await writing;
    } catch (const std::exception&) {
        // A failed save is written again by the next one; the list in memory is intact.
    }
    // Reached after a failed write too; otherwise the next save and WaitForSavesAsync would wait
    // forever.
    done.TrySetResult();
}

QCoro::Task<void> ShopItemsManager::WaitForSavesAsync()
{
    if (!m_lastSave)
        co_return;
    auto waiting = m_lastSave->Task();
    co_await waiting;
}

QCoro::Task<std::optional<IShopItemsManager::Items>> ShopItemsManager::GetShopItems()
{
    if (m_shopItems && !m_shopItems->isEmpty())
        co_return std::optional<Items>(m_shopItems); // a copy: co_return would move the member out
    auto reading = Store::Instance().GetValue(ShopRequestCachePath);
    const nlohmann::json stored = co_await reading;
    std::optional<Items> loaded;
    // A catch handler cannot contain co_await, so a failure is only noted here and the copy is
    // made after the try block.
    bool unreadable = false;
    try {
        loaded = ReadList(stored);
    } catch (const std::exception&) {
        unreadable = true;
    }
    if (stored.is_null()) {
        auto probing = Store::Instance().ContainsKey(ShopRequestCachePath);
        // Stored but not JSON: GetValue answers null for it.
        unreadable = co_await probing;
    }
    if (unreadable) {
        auto keeping = KeepUnreadableAsync();
        co_await keeping;
    }
    // A held empty list is kept when the store yields nothing. Assigning the member directly, not
    // through set_ShopItems, is what keeps loading from starting a save.
    if (loaded || !m_shopItems)
        m_shopItems = std::move(loaded);
    co_return std::optional<Items>(m_shopItems);
}

QCoro::Task<void> ShopItemsManager::KeepUnreadableAsync()
{
    try {
        // Works on the file itself, since content that did not parse cannot be carried over as
        // JSON.
        const auto disk = IO::DiskCacheRegistry::GetDiskCache(LocalStorageKey::CacheStorageKey, Store::MaxEntries);
        auto finding = disk->GetObjectAsync(ShopRequestCachePath, CancellationToken::None());
        const std::optional<IO::WFile> file = co_await finding;
        if (!file)
            co_return;
        auto copying = disk->CopyToCacheAsync(UnreadableCachePath, *file, CancellationToken::None());
        co_await copying;
    } catch (const std::exception&) {
        // The list stays unreadable where it is; nothing is written over it on load.
    }
}

QCoro::Task<void> ShopItemsManager::SetShopItems(Items shopItems)
{
    if (m_shopItems) {
        QHash<QString, std::shared_ptr<ShopItem>> held;
        for (const auto& item : *m_shopItems) {
            if (item && !held.contains(item->data()->shop_item_uid))
                held.insert(item->data()->shop_item_uid, item);
        }
        for (auto& fresh : shopItems) {
            if (!fresh)
                continue;
            const auto match = held.find(fresh->data()->shop_item_uid);
            if (match == held.end())
                continue;
            const std::shared_ptr<ShopItem> kept = match.value();
            // Removing the match lets each held object be used once. With A held and A, B, A
            // arriving, the first A becomes the held object and the second stays a separate one,
            // so the held object does not appear twice in the list.
            held.erase(match);
            Refresh(*kept, *fresh);
            fresh = kept;
        }
    }
    // Held items that are missing from the new catalogue drop out here.
    set_ShopItems(std::move(shopItems));
    co_return;
}

std::shared_ptr<ShopItem> ShopItemsManager::GetItemByUid(const QString& uid) const
{
    if (!m_shopItems)
        return nullptr;
    for (const auto& item : *m_shopItems) {
        if (item && Matches(*item, uid))
            return item;
    }
    return nullptr;
}

QCoro::Task<std::shared_ptr<ShopItem>> ShopItemsManager::GetItemByUidAsync(QString uid)
{
    // A held but empty list counts as loaded here and does not trigger a read.
    if (!m_shopItems) {
        auto loading = GetShopItems();
        co_await loading;
    }
    co_return GetItemByUid(uid);
}

QCoro::Task<std::shared_ptr<ShopItem>> ShopItemsManager::AdoptAsync(std::shared_ptr<ShopItem> fetched)
{
    if (!fetched)
        co_return fetched;
    auto finding = GetItemByUidAsync(fetched->data()->shop_item_uid);
    const std::shared_ptr<ShopItem> held = co_await finding;
    if (!held || held == fetched)
        co_return fetched;
    // Only the object in memory changes; no save is started here.
    Refresh(*held, *fetched);
    co_return held;
}

IShopItemsManager::Items ShopItemsManager::GetItemsByUids(const QStringList& uids) const
{
    Items found;
    if (!m_shopItems)
        return found;
    const QSet<QString> wanted(uids.begin(), uids.end());
    // Walking the held list gives its order: with A, B, C held and C, A, C asked for, the answer
    // is A, C.
    for (const auto& item : *m_shopItems) {
        if (item && wanted.contains(item->data()->shop_item_uid))
            found.append(item);
    }
    return found;
}

QCoro::Task<void> ShopItemsManager::FixInstallFlags(Items items)
{
    bool changed = false;
    for (const auto& item : items) {
        if (!item || !item->IsInstalled())
            continue;
        auto finding = ShopDownloader::Instance().GetFromCacheAsync(item->DownloadUrl());
        const std::optional<IO::WFile> file = co_await finding;
        if (file)
            continue;
        item->set_IsInstalled(false);
        changed = true;
    }
    // One save covers all the cleared flags. It sees them because the items GetByKind passes are
    // the same objects the held list points to.
    if (changed)
        Update();
}

QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetByKind(ItemType type, std::optional<bool> installed)
{
    auto waiting = ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
    co_await waiting;
    if (!m_shopItems)
        co_return Items();
    // The matches go into a local list, since m_shopItems may be replaced while FixInstallFlags is
    // suspended.
    Items ofKind;
    for (const auto& item : *m_shopItems) {
        if (item && item->HasItemWithType(type))
            ofKind.append(item);
    }
    // Without a filter no package file is looked up and the flags stay as they are.
    if (!installed)
        co_return ofKind;
    auto fixing = FixInstallFlags(ofKind);
    co_await fixing;
    Items result;
    for (const auto& item : ofKind) {
        if (item->IsInstalled() == *installed)
            result.append(item);
    }
    co_return result;
}

QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetCliparts(std::optional<bool> installed)
{
    return GetByKind(ItemType::Clipart, installed);
}
QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetBackground(std::optional<bool> installed)
{
    return GetByKind(ItemType::Background, installed);
}
QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetTextArt(std::optional<bool> installed)
{
    return GetByKind(ItemType::TextArt, installed);
}
QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetMasks(std::optional<bool> installed)
{
    return GetByKind(ItemType::Mask, installed);
}
QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetCollageFrame(std::optional<bool> installed)
{
    return GetByKind(ItemType::CollageFrame, installed);
}
QCoro::Task<IShopItemsManager::Items> ShopItemsManager::GetFrames(std::optional<bool> installed)
{
    return GetByKind(ItemType::Frame, installed);
}

} // namespace Quorbel::Shop
