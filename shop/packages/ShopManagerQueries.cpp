// The queries of ShopManager: packages of one kind by install state.
#include "shop/packages/ShopManager.h"

#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/ShopDownloader.h"

namespace Quorbel::Shop {
namespace {

// The kinds whose installed and not-installed lists come from the store's
// kind queries (by the install flag); the others come from the catalogue's
// kind list, checked against the package cache.
bool FromStore(ItemType type)
{
    // Background is left out here, and the queries that want it from the store test for it
    // themselves. Adding a kind to this switch changes the all, installed and not-installed
    // queries together, but not GetUserShopItemsAsync, which has its own set.
    switch (type) {
    case ItemType::Clipart:
    case ItemType::Frame:
    case ItemType::CollageFrame:
    case ItemType::TextArt:
        return true;
    default:
        return false;
    }
}

} // namespace

// Hands on the downloader's task unchanged. The queries below take an empty result to mean that
// the package is not in the cache.
QCoro::Task<std::optional<IO::WFile>> ShopManager::PackageFileAsync(const ShopItem& item)
{
    return ShopDownloader::Instance().GetFromCacheAsync(item.DownloadUrl());
}

QCoro::Task<ShopManager::Items> ShopManager::GetUserItemsWithTypeAsync(ItemType type)
{
    auto listing = ShopController::Instance()->GetItemsAsync();
    const Items items = co_await listing;
    Items ofKind;
    for (const auto& item : items) {
        // Null entries are dropped here, so callers can dereference each item of this list without
        // a check.
        if (item && item->HasItemWithType(type))
            ofKind.append(item);
    }
    co_return ofKind;
}

// The list an operation walks: the store's kind query with the install state
// given, or the catalogue's kind list. Flags whose package file has gone are
// cleared first, so such an item counts as not installed everywhere.
QCoro::Task<ShopManager::Items> ShopManager::SourceAsync(ItemType type, bool storeQuery, std::optional<bool> installed)
{
    const auto& store = ShopItemsManager::Instance();
    // The install state filters only on this path. The catalogue path ignores the argument and
    // returns items of either state, so callers there must test the flag or the file themselves.
    if (storeQuery) {
        auto querying = store->GetByKind(type, installed);
        co_return co_await querying;
    }
    auto listing = GetUserItemsWithTypeAsync(type);
    const Items items = co_await listing;
    auto fixing = store->FixInstallFlags(items);
    co_await fixing;
    co_return items;
}

// Installed packages come first, in reverse source order, then the others in source order: A
// installed, B not, C installed gives C, A, B.
QCoro::Task<ShopManager::Packages> ShopManager::GetAllShopsItemsWithOneTypeAsync(ItemType type)
{
    const bool fromStore = type != ItemType::Mask && (FromStore(type) || type == ItemType::Background);
    auto sourcing = SourceAsync(type, fromStore, std::nullopt);
    const Items items = co_await sourcing;
    // SourceAsync corrects the flags only on its catalogue path, so the store's list is corrected
    // here, before the loop relies on IsInstalled.
    if (fromStore) {
        auto fixing = ShopItemsManager::Instance()->FixInstallFlags(items);
        co_await fixing;
    }
    Packages present;
    Packages others;
    for (const auto& item : items) {
        if (item->IsInstalled()) {
            auto finding = PackageFileAsync(*item);
            const std::optional<IO::WFile> file = co_await finding;
            // An item flagged as installed whose file is not found goes into neither list.
            if (file)
                present.prepend({item, file});
        } else if (item->HasItemOlyOneType(type)) {
            // A package that is not installed is offered only if it passes this stricter one-type
            // test; an installed one is listed without it.
            others.append({item, std::nullopt});
        }
    }
    co_return present + others;
}

// Goes by the cached file alone and never reads the install flag, so each item of the kind appears
// exactly once, with its file or without.
QCoro::Task<ShopManager::Packages> ShopManager::GetAllShopsItemsAsync(ItemType type)
{
    auto listing = GetUserItemsWithTypeAsync(type);
    const Items items = co_await listing;
    Packages present;
    Packages others;
    for (const auto& item : items) {
        auto finding = PackageFileAsync(*item);
        const std::optional<IO::WFile> file = co_await finding;
        if (file)
            present.prepend({item, file});
        else
            others.append({item, std::nullopt});
    }
    co_return present + others;
}

QCoro::Task<ShopManager::Packages> ShopManager::GetInstalledShopsItemsAsync(ItemType type)
{
    auto sourcing = SourceAsync(type, FromStore(type), true);
    const Items items = co_await sourcing;
    Packages installed;
    for (const auto& item : items) {
        // Needed for the catalogue kinds, whose list also holds items that are not installed. An
        // item must pass both the flag and the file test to be listed.
        if (!item->IsInstalled())
            continue;
        auto finding = PackageFileAsync(*item);
        const std::optional<IO::WFile> file = co_await finding;
        if (file)
            installed.prepend({item, file});
    }
    co_return installed;
}

QCoro::Task<ShopManager::Items> ShopManager::GetNotInstalledShopsItemsAsync(ItemType type)
{
    // For the store kinds the flag alone decides and no file is looked up. For the others the
    // missing file decides, whatever the flag says.
    if (FromStore(type)) {
        auto querying = SourceAsync(type, true, false);
        co_return co_await querying;
    }
    auto sourcing = SourceAsync(type, false, std::nullopt);
    const Items items = co_await sourcing;
    Items missing;
    for (const auto& item : items) {
        auto finding = PackageFileAsync(*item);
        const std::optional<IO::WFile> file = co_await finding;
        if (!file)
            missing.append(item);
    }
    co_return missing;
}

QCoro::Task<ShopManager::InstalledPackages> ShopManager::GetUserShopItemsAsync(ItemType type)
{
    // This set differs from FromStore: Clipart, Frame and CollageFrame take the catalogue path
    // here, where a cached file is enough and the flag is not tested.
    const bool flagged = type == ItemType::Background || type == ItemType::TextArt || type == ItemType::Mask;
    auto sourcing = SourceAsync(type, flagged, flagged ? std::optional<bool>(true) : std::nullopt);
    const Items items = co_await sourcing;
    InstalledPackages packages;
    for (const auto& item : items) {
        auto finding = PackageFileAsync(*item);
        const std::optional<IO::WFile> file = co_await finding;
        // Items without a file are skipped, so each entry holds a real file rather than an
        // optional. Appending keeps the source order, unlike the prepending queries above.
        if (file)
            packages.append({item, *file});
    }
    co_return packages;
}

} // namespace Quorbel::Shop
