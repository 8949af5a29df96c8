/*
 * Feeds the pattern list from three places: the local resource manager for edition categories,
 * ShopManager for installed packages with their icons and drawings, and ShopDownloader for a file
 * by address. The listing methods return categories, whose details callers then pass back to get a
 * file. Files are turned into full path strings on the way out, and a missing file stays an empty
 * optional. Nothing is cached in this class.
 */
#include "shop/packages/ShopPatternSource.h"

#include "resources/LocalResourceManager.h"
#include "core/async/OperationCanceledException.h"
#include "shop/packages/ShopDownloader.h"
#include "shop/packages/ShopManager.h"

namespace Quorbel::Shop {
namespace {

// Keeps "no file" apart from a path: an empty optional stays empty and never becomes an empty
// string.
std::optional<QString> PathOf(const std::optional<IO::WFile>& file)
{
    if (!file)
        return std::nullopt;
    return file->FileFullPath();
}

} // namespace

QCoro::Task<QList<std::shared_ptr<Resources::Category>>> ShopPatternSource::GetEditionCategoriesAsync()
{
    auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Background);
    std::optional<Resources::Categories> categories = co_await reading;
    // An absent list becomes an empty one, so callers cannot tell a failed read from having no
    // categories.
    co_return categories.value_or(Resources::Categories{});
}

QCoro::Task<QList<std::shared_ptr<Resources::ShopCategory>>> ShopPatternSource::GetUserShopBackgroundsAsync(
    CancellationToken token)
{
    auto listing = ShopManager::Instance().GetUserShopItemsAsync(ItemType::Background);
    const ShopManager::InstalledPackages packages = co_await listing;
    QList<std::shared_ptr<Resources::ShopCategory>> categories;
    for (const auto& [item, file] : packages) {
        // Checked before each package and outside the try block, so a cancellation leaves the
        // method at once and the categories gathered so far are dropped.
        token.ThrowIfCancellationRequested();
        try {
            // The plain file is wrapped again into the optional that a package entry carries; here
            // it is always set.
            auto reading = ShopManager::Instance().getShopCategoriesAsync({item, file}, token);
            std::shared_ptr<Resources::ShopCategory> category = co_await reading;
            // A null category is skipped, so the returned list holds no null entries.
            if (category)
                categories.append(std::move(category));
        } catch (const OperationCanceledException&) {
            // Handlers are tried in order, so this one must stay ahead of the general one;
            // otherwise a cancellation could pass for an unreadable package and the loop would go
            // on.
            throw;
        } catch (const std::exception&) {
            // One unreadable package hides only its own backgrounds.
        }
    }
    co_return categories;
}

QCoro::Task<std::optional<QString>> ShopPatternSource::getDetailIconAsync(
    std::shared_ptr<Resources::ShopCategory> category, std::shared_ptr<Resources::Detail> detail)
{
    // The interface gives this call no token, so an icon read cannot be cancelled from here.
    auto reading = ShopManager::Instance().getDetailIconAsync(std::move(category), std::move(detail),
                                                              CancellationToken::None());
    const std::optional<IO::WFile> file = co_await reading;
    co_return PathOf(file);
}

QCoro::Task<std::optional<QString>> ShopPatternSource::getSvgStreamAsync(
    std::shared_ptr<Resources::ShopCategory> category, std::shared_ptr<Resources::Detail> detail,
    CancellationToken token)
{
    auto reading = ShopManager::Instance().getSvgStreamAsync(std::move(category), std::move(detail), std::move(token));
    const std::optional<IO::WFile> file = co_await reading;
    co_return PathOf(file);
}

QCoro::Task<std::optional<QString>> ShopPatternSource::DownloadDetailAsync(std::shared_ptr<Resources::Detail> detail,
                                                                           CancellationToken token)
{
    // A null detail and an empty address end the same way: nothing is returned and the downloader
    // is not called.
    const QString address = detail ? detail->ItemDownloadUrl() : QString();
    if (address.isEmpty())
        co_return std::nullopt;
    auto fetching = ShopDownloader::Instance().GetObjectAsync(address, std::move(token));
    const std::optional<IO::WFile> file = co_await fetching;
    co_return PathOf(file);
}

} // namespace Quorbel::Shop
