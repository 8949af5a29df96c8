// EditionsDetailsManager: the downloads of chosen items and the categories
// that have no list of their own.
#include "resources/EditionsDetailsManager.h"

#include "resources/ColorCategory.h"
#include "resources/IShopResourceFiles.h"
#include "resources/RecentSelectedResourceManager.h"
#include "resources/ShopCategory.h"
#include "core/async/OperationCanceledException.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "texts/AppResources.h"

#include <QLoggingCategory>
#include <QMessageBox>

#include <QCoro/QCoroSignal>

#include <memory>
#include <stdexcept>

// Failures swallowed by GetBackgrounds and DownloadOtherDetail are logged here, since their
// callers see only a shorter list or a null.
Q_LOGGING_CATEGORY(QuorbelDownloads, "quorbel.resources.downloads")

namespace Quorbel::Resources {

namespace {

// Looks up the shop access on every call. What its absence means depends on the caller:
// GetBackgrounds logs it and keeps its list, DownloadOtherDetail turns it into null, and
// DownloadShopDetail lets the exception through.
std::shared_ptr<IShopResourceFiles> ShopFiles()
{
    std::shared_ptr<IShopResourceFiles> files = IShopResourceFiles::Current();
    if (!files)
        throw std::logic_error("No shop access is installed for resource downloads");
    return files;
}

QCoro::Task<void> ShowDialogAndWait(QString text)
{
    // Kept until the answer has been taken (a box deleted on close would drop
    // the queued answer).
    const auto box = std::make_unique<QMessageBox>(QMessageBox::Information, QString(), text, QMessageBox::Ok);
    // The wait is set up before the box opens, so its finished signal cannot be missed.
    auto closing = qCoro(box.get(), &QDialog::finished);
    // open() returns at once without an event loop of its own; the coroutine is suspended by the
    // await below instead.
    box->open();
    co_await std::move(closing);
}

} // namespace

EditionsDetailsManager::EditionsDetailsManager() : ShowMessageDialog(ShowDialogAndWait) {}

std::shared_ptr<Category> EditionsDetailsManager::GetDiscoverCategory() const
{
    auto category = std::make_shared<Category>();
    category->name = QStringLiteral("Discover");
    category->category = QStringLiteral("Discover");
    category->category_icon = QStringLiteral("ic_stickers_discover.png");
    category->category_icon_selected = QStringLiteral("ic_stickers_discover_pink.png");
    category->set_items({});
    return category;
}

std::shared_ptr<Category> EditionsDetailsManager::GetSearchCategory() const
{
    auto category = std::make_shared<Category>();
    category->name = QStringLiteral("Search");
    category->category = QStringLiteral("Search");
    category->set_items({});
    return category;
}

QCoro::Task<Categories> EditionsDetailsManager::GetBackgrounds(QString key, CancellationToken token) const
{
    auto colouring = LocalResourceManager::Instance().GetColorfillBackgrounds(key);
    std::shared_ptr<ColorCategory> colours = co_await colouring;
    auto listing = LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Background);
    // A missing packaged list counts as empty, so the colour category is still returned.
    Categories categories = (co_await listing).value_or(Categories{});
    categories.insert(0, std::move(colours));
    try {
        // The list is filled by reference, so whatever was added before an exception stays in the
        // result.
        auto adding = AddShopBackgrounds(categories, token);
        co_await adding;
    } catch (const std::exception& error) {
        qCWarning(QuorbelDownloads) << "listing the shop's background packages stopped:" << error.what();
    }
    co_return categories;
}

// Works directly on the caller's list, which must outlive the task. Packages are handled strictly
// one after another, and an exception leaves the remaining ones out.
QCoro::Task<void> EditionsDetailsManager::AddShopBackgrounds(Categories& categories, CancellationToken token) const
{
    const std::shared_ptr<IShopResourceFiles> files = ShopFiles();
    auto listing = files->GetAllShopsItemsWithOneTypeAsync(ItemType::Background);
    const QList<IShopResourceFiles::Package> packages = co_await listing;
    for (const IShopResourceFiles::Package& package : packages) {
        // The second member of the pair tells whether the package is installed; the first is the
        // shop item, which may be null.
        if (package.second) {
            auto reading = files->getShopCategoriesAsync(package, token);
            std::shared_ptr<ShopCategory> category = co_await reading;
            if (!category)
                throw std::runtime_error("A background package has no category");
            category->name = category->category_name;
            category->set_IsFromShop(true);
            category->set_IsInstalled(true);
            // A background package may list its pictures as items or as
            // collage backgrounds; the chooser shows either, so both get icons.
            for (const auto* list : {&category->items, &category->collage_backgrounds}) {
                for (const std::shared_ptr<Detail>& item : *list) {
                    if (!item)
                        continue;
                    // The outcome is ignored: an item whose icon fails to load stays in the
                    // category. All icons are tried before the category is inserted, so a
                    // half-prepared one is not left in the list.
                    auto drawing = item->UpdateIconImg(category);
                    co_await drawing;
                }
            }
            // Inserting at position 2 is valid only with at least two entries. With colours C and
            // one packaged category P, installed packages A and then B give C, P, A and then C, P,
            // B, A.
            if (categories.size() < 2)
                throw std::out_of_range("An installed background package needs two categories before it");
            categories.insert(2, std::move(category));
        } else {
            auto placeholder = std::make_shared<ShopCategory>();
            placeholder->set_IsInstalled(false);
            placeholder->set_IsFromShop(true);
            placeholder->Item = package.first;
            if (package.first) {
                const int count = package.first->data()->preview_count();
                // Preview numbers start at 1: a count of 3 asks for addresses 1, 2 and 3, and a
                // count of 0 leaves the list empty.
                for (int index = 1; index <= count; ++index)
                    placeholder->previewItemsUrl.push_back(package.first->ShopItemIconUrl(index));
            }
            categories.push_back(std::move(placeholder));
        }
    }
}

QCoro::Task<DetailArgsPtr> EditionsDetailsManager::DownloadDetail(std::shared_ptr<Category> category,
                                                                  std::shared_ptr<Detail> detail, ItemType type,
                                                                  bool IsRWK,
                                                                  CancellationTokenSource cancellationTokenSource,
                                                                  QString CategryName, QString discoverSource) const
{
    if (!detail)
        throw std::invalid_argument("DownloadDetail needs an item");
    const CancellationToken token = cancellationTokenSource.Token();
    // The record alone picks the path, and the two differ in how they fail: the shop path passes
    // exceptions on, the other one turns all but cancellation into null.
    if (detail->IsFromShop()) {
        auto downloading = DownloadShopDetail(std::move(category), std::move(detail), type, token);
        co_return co_await downloading;
    }
    auto downloading = DownloadOtherDetail(std::move(category), std::move(detail), type, IsRWK, token,
                                           std::move(CategryName), std::move(discoverSource));
    co_return co_await downloading;
}

QCoro::Task<DetailArgsPtr> EditionsDetailsManager::DownloadShopDetail(std::shared_ptr<Category> category,
                                                                      std::shared_ptr<Detail> detail, ItemType type,
                                                                      CancellationToken token) const
{
    // Null when there is no category or it is of another kind. The download still goes ahead with
    // that null, and the package id below is then left unset.
    const auto shopCategory = std::dynamic_pointer_cast<ShopCategory>(category);
    std::optional<IO::WFile> file;
    if (detail->IsFromRecent) {
        // Looked up by the record's own type, not by the type argument, which only sets the Type
        // of the answer.
        auto finding = RecentSelectedResourceManager::Instance().GetRecentDetail(detail->DetailKey, detail->type, token);
        file = co_await finding;
    } else {
        auto extracting = ShopFiles()->getSvgStreamAsync(shopCategory, detail, token);
        file = co_await extracting;
    }
    if (!file) {
        auto telling = ShowMessageDialog(AppResources::GetString(QStringLiteral("gen_cant_load_item"))
                                             .value_or(QStringLiteral("Can\u2019t load the item, please reinstall the package")));
        // The null is returned only after the user has closed the dialog, so the caller does not
        // continue behind it.
        co_await telling;
        co_return DetailArgsPtr();
    }
    auto args = std::make_shared<DetailArgs>();
    args->ParentCategory = category;
    args->Result = std::move(file);
    args->Item = detail;
    args->Type = type == ItemType::CollageFrame ? QStringLiteral("IMG") : QStringLiteral("");
    if (category) {
        StickerAnayticsInfo info;
        info.Category = QStringLiteral("shop");
        info.Sticker_type = QStringLiteral("shop");
        if (shopCategory && shopCategory->Item)
            info.Shop_package_id = shopCategory->Item->data()->shop_item_uid;
        info.Editor_sid = AnalyticsSessionIds::editor_sid;
        args->AnayticsInfo = std::move(info);
    }
    co_return args;
}

QCoro::Task<DetailArgsPtr> EditionsDetailsManager::DownloadOtherDetail(std::shared_ptr<Category> category,
                                                                       std::shared_ptr<Detail> detail,
                                                                       ItemType type, bool IsRWK,
                                                                       CancellationToken token, QString CategryName,
                                                                       QString discoverSource) const
{
    std::optional<IO::WFile> file;
    try {
        if (detail->IsFromRecent) {
            auto finding =
                RecentSelectedResourceManager::Instance().GetRecentDetail(detail->DetailKey, detail->type, token);
            file = co_await finding;
        } else {
            auto fetching = ShopFiles()->GetObjectAsync(detail->ItemDownloadUrl(), token);
            file = co_await fetching;
        }
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        // A download that broke off because it was cancelled is a cancellation.
        token.ThrowIfCancellationRequested();
        qCWarning(QuorbelDownloads) << "downloading" << detail->ItemDownloadUrl() << "failed:" << error.what();
        co_return DetailArgsPtr();
    }
    // Changes the shared record, and does so before the file check, so an item for which no file
    // was found gets its identifier too. With an empty resource_url and "b" as resource_url_1024,
    // DetailUid becomes "b". It must also come before OriginSources is built from it.
    if (detail->DetailUid.isEmpty())
        detail->DetailUid = detail->ItemDownloadUrl();
    if (!file)
        co_return DetailArgsPtr();

    auto args = std::make_shared<DetailArgs>();
    args->ParentCategory = category;
    args->Result = std::move(file);
    args->Type = type == ItemType::LensFlare ? QStringLiteral("LNS") : QStringLiteral("IMG");
    args->Item = detail;
    // Without a category the analytics description stays absent, and OriginSources is not set even
    // when IsRWK is true.
    if (category) {
        StickerAnayticsInfo info;
        if (!IsRWK) {
            // The category's key is singular while the analytics value is plural; the same value
            // fills both Category and Sticker_type.
            const QString source = category->category == QLatin1String("my_sticker") ? QStringLiteral("my_stickers")
                                                                                      : QStringLiteral("default");
            info.Category = source;
            info.Sticker_type = source;
            info.Editor_sid = AnalyticsSessionIds::editor_sid;
            info.My_sticker_privacvy_type = detail->MyStickersPrivacyType;
        } else {
            // Set on the file held by args, since the local one has been moved from. A DetailUid
            // of "42" gives "42,".
            args->Result->OriginSources = detail->DetailUid + u',';
            info.Category = CategryName.isEmpty() ? QStringLiteral("discover") : CategryName;
            info.Discover_source = discoverSource;
            info.Editor_sid = AnalyticsSessionIds::editor_sid;
            info.Sticker_type = QStringLiteral("rwk");
        }
        args->AnayticsInfo = std::move(info);
    }
    co_return args;
}

} // namespace Quorbel::Resources
