#include "shop/packages/ShopManager.h"

#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/RunOnPool.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/DamagedPackages.h"
#include "shop/packages/PackFileParser.h"
#include "shop/packages/PackageEntryReaders.h"
#include "shop/packages/PackageFile.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/ShopDownloader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace Quorbel::Shop {
namespace {

// The descriptor is small; anything far larger is not one.
constexpr qint64 MaxDescriptorSize = 16LL * 1024 * 1024;

// An entry cut out of a package stays in the entry cache and is asked for
// again each time a grid shows it: the limited readers check each cut-out
// file once. A file is named by its path, size and time of writing, so one
// written anew (a package downloaded again) is checked again. Entries are
// asked for on the UI thread only.
QString CheckedName(const IO::WFile& file)
{
    const QFileInfo info(file.FileFullPath());
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

QSet<QString>& CheckedEntries()
{
    static QSet<QString> checked;
    return checked;
}

ShopCategory ReadDescriptor(const IO::WFile& entry)
{
    const std::unique_ptr<QFile> stream = OpenPackageFile(entry);
    if (stream->size() > MaxDescriptorSize)
        throw PackageFormatException(QStringLiteral("Package descriptor too large"));
    const QByteArray text = stream->readAll();
    try {
        return nlohmann::json::parse(text.constData(), text.constData() + text.size()).get<ShopCategory>();
    } catch (const nlohmann::json::exception& error) {
        throw PackageFormatException(QStringLiteral("Package descriptor unreadable: %1").arg(error.what()));
    }
}

} // namespace

ShopManager& ShopManager::Instance()
{
    static ShopManager instance;
    return instance;
}

QCoro::Task<std::shared_ptr<ShopCategory>> ShopManager::getShopCategoriesAsync(Package keyValue,
                                                                               CancellationToken token)
{
    const std::shared_ptr<ShopItem> item = keyValue.first;
    if (!item || !keyValue.second)
        throw std::invalid_argument("getShopCategoriesAsync needs a shop item and its package file");
    const QString uid = item->data()->shop_item_uid;
    try {
        auto reading = PackFileParser::Instance().getFileStreamAsync(*keyValue.second, item->DownloadUrl(),
                                                                     uid + QStringLiteral(".json"), token);
        const std::optional<IO::WFile> entry = co_await reading;
        if (!entry)
            throw PackageFormatException(QStringLiteral("Package %1 has no descriptor").arg(uid));
        auto category = std::make_shared<ShopCategory>(ReadDescriptor(*entry));
        category->packageName = uid;
        co_return category;
    } catch (const PackageFormatException&) {
        // Handled below: co_await is not allowed inside a handler.
    }
    auto discarding = DamagedPackages::DiscardAsync(item);
    co_await discarding;
    throw InvalidShopPackageException(item);
}

QCoro::Task<std::shared_ptr<ShopItem>> ShopManager::getShopItemWithPackageAsync(QString packagename)
{
    auto listing = ShopController::Instance()->GetItemsAsync();
    const Items items = co_await listing;
    std::shared_ptr<ShopItem> found;
    for (const auto& item : items) {
        if (item && item->data()->shop_item_uid == packagename)
            found = item;
    }
    co_return found;
}

QCoro::Task<std::optional<QString>> ShopManager::getUriAsync(QString packagename)
{
    auto finding = getShopItemWithPackageAsync(packagename);
    const std::shared_ptr<ShopItem> item = co_await finding;
    if (!item)
        co_return std::nullopt;
    co_return item->DownloadUrl();
}

QCoro::Task<std::optional<ShopManager::PackageOnDevice>> ShopManager::FindPackageAsync(QString packagename)
{
    auto looking = getShopItemWithPackageAsync(packagename);
    const std::shared_ptr<ShopItem> item = co_await looking;
    if (!item)
        co_return std::nullopt;
    const QString url = item->DownloadUrl();
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(url);
    const std::optional<IO::WFile> file = co_await finding;
    if (!file)
        co_return std::nullopt;
    co_return PackageOnDevice{item, url, *file};
}

QCoro::Task<std::optional<IO::WFile>> ShopManager::EntryAsync(QString packagename, QString entry,
                                                              CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    if (entry.isEmpty())
        co_return std::nullopt;
    auto finding = FindPackageAsync(packagename);
    const std::optional<PackageOnDevice> package = co_await finding;
    if (!package)
        co_return std::nullopt;
    // A package whose head or entry no longer reads is damaged: it goes, so
    // that installing it again downloads it anew.
    std::optional<PackageFormatException> damage;
    try {
        auto reading = PackFileParser::Instance().getFileStreamAsync(package->file, package->url, entry, token);
        const std::optional<IO::WFile> file = co_await reading;
        if (!file)
            co_return std::nullopt;
        // The entry comes from a download: read it once with the limited
        // readers before anyone else decodes it.
        const QString name = CheckedName(*file);
        if (CheckedEntries().contains(name))
            co_return file;
        auto checking = IO::Detail::RunOnPoolAsync([checked = *file, entry] { PackageEntryReaders::Check(checked, entry); });
        co_await checking;
        CheckedEntries().insert(name);
        co_return file;
    } catch (const PackageFormatException& error) {
        damage = error;
    }
    auto discarding = DamagedPackages::DiscardAsync(package->item);
    co_await discarding;
    throw *damage;
}

QCoro::Task<std::optional<IO::WFile>> ShopManager::getShopCategoryIconAsync(std::shared_ptr<const Category> category,
                                                                            CancellationToken token)
{
    const auto shopCategory = std::dynamic_pointer_cast<const ShopCategory>(category);
    if (!shopCategory)
        throw std::invalid_argument("getShopCategoryIconAsync needs a shop category");
    return EntryAsync(shopCategory->packageName, shopCategory->category_icon, std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ShopManager::getDetailIconAsync(std::shared_ptr<const ShopCategory> category,
                                                                      std::shared_ptr<const Detail> detailItem,
                                                                      CancellationToken token)
{
    return EntryAsync(category->packageName, detailItem->icon(), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ShopManager::getSvgStreamAsync(std::shared_ptr<const ShopCategory> category,
                                                                     std::shared_ptr<const Detail> detailItem,
                                                                     CancellationToken token)
{
    return EntryAsync(category->packageName, detailItem->item(), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ShopManager::getFontDetailAsync(std::shared_ptr<const ShopCategory> category,
                                                                      std::shared_ptr<const FontDetail> detailItem,
                                                                      CancellationToken token)
{
    return EntryAsync(category->packageName, detailItem->text_font_type_path, std::move(token));
}

QCoro::Task<std::optional<QString>> ShopManager::getFontRealName(std::shared_ptr<const ShopCategory> category,
                                                                 std::shared_ptr<const FontDetail>,
                                                                 CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    auto finding = FindPackageAsync(category->packageName);
    const std::optional<PackageOnDevice> package = co_await finding;
    if (!package)
        co_return std::nullopt;
    co_return package->url;
}

QCoro::Task<InvalidShopPackageException> ShopManager::throaExceptionAndUninstall(QString packagename)
{
    auto finding = getShopItemWithPackageAsync(packagename);
    const std::shared_ptr<ShopItem> item = co_await finding;
    if (item) {
        auto deleting = ShopDownloader::Instance().DeleteFileAsync(item->DownloadUrl());
        FireAndForget(std::move(deleting)); // not awaited
        if (item->IsInstalled()) {
            item->set_IsInstalled(false);
            ShopItemsManager::Instance()->Update();
        }
    }
    co_return InvalidShopPackageException(item);
}

} // namespace Quorbel::Shop
