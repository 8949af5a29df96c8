/*
 * Forwards the choosers' questions about the shop to the shop manager, the package downloader and
 * the current item downloads. One slot holds the object in use for the whole program: Current
 * fills it on demand with the forwarding class, and SetCurrent replaces it. The forwarding class
 * has no fields, so building it anew after a reset loses nothing.
 */
#include "composition/choosers/IChooserShop.h"

#include "api/records/shop/IShopItemDownloads.h"
#include "shop/packages/ShopDownloader.h"
#include "shop/packages/ShopManager.h"

#include <stdexcept>

namespace Quorbel::Choosers {
namespace {

class ShopOfTheProgram final : public IChooserShop {
public:
    QCoro::Task<QList<Package>> GetInstalledShopsItemsAsync(ItemType type) override
    {
        auto getInstalledShopsItemsAsync = Shop::ShopManager::Instance().GetInstalledShopsItemsAsync(type);
        co_return co_await getInstalledShopsItemsAsync;
    }
    QCoro::Task<QList<std::shared_ptr<ShopItem>>> GetNotInstalledShopsItemsAsync(ItemType type) override
    {
        auto getNotInstalledShopsItemsAsync = Shop::ShopManager::Instance().GetNotInstalledShopsItemsAsync(type);
        co_return co_await getNotInstalledShopsItemsAsync;
    }
    QCoro::Task<std::shared_ptr<Resources::ShopCategory>> getShopCategoriesAsync(Package package,
                                                                                CancellationToken token) override
    {
        auto getShopCategoriesAsync = Shop::ShopManager::Instance().getShopCategoriesAsync(std::move(package), token);
        co_return co_await getShopCategoriesAsync;
    }
    QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString address) override
    {
        auto getFromCacheAsync = Shop::ShopDownloader::Instance().GetFromCacheAsync(std::move(address));
        co_return co_await getFromCacheAsync;
    }
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) override
    {
        return Download(std::move(item), CancellationToken::None());
    }
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item, CancellationToken token) override
    {
        const std::shared_ptr<IShopItemDownloads> downloads = IShopItemDownloads::Current();
        // Thrown inside the coroutine, so the caller meets it when awaiting the task, not at the
        // call itself.
        if (!downloads)
            throw std::logic_error("no shop downloads are installed");
        auto download = downloads->Download(std::move(item), std::move(token));
        co_return co_await download;
    }
    std::optional<QPair<qint64, qint64>> DownloadProgress(const ShopItem& item) const override
    {
        // Looked up by address alone: two items with the same download address report the same
        // progress.
        const auto progress = Shop::ShopDownloader::Instance().DownloadProgress(item.DownloadUrl());
        if (!progress)
            return std::nullopt;
        return QPair<qint64, qint64>(progress->Received, progress->Total);
    }
};

// Returned by reference, so that the same function serves to read the slot and to assign it.
std::shared_ptr<IChooserShop>& Slot()
{
    static std::shared_ptr<IChooserShop> current;
    return current;
}

} // namespace

std::shared_ptr<IChooserShop> IChooserShop::Current()
{
    // Tested on each call, which is how a null from SetCurrent leads back to the default. Callers
    // share ownership: an object replaced while in use lives on until they let go of it.
    if (!Slot())
        Slot() = std::make_shared<ShopOfTheProgram>();
    return Slot();
}

void IChooserShop::SetCurrent(std::shared_ptr<IChooserShop> shop)
{
    Slot() = std::move(shop);
}

} // namespace Quorbel::Choosers
