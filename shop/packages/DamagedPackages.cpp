/*
 * Retires damaged packages by remembering their addresses in one set shared by the whole process
 * and deleting their files. Both DiscardAsync overloads mark before they delete; the one taking an
 * item also clears and saves its flag, and Forget lifts the mark.
 */
#include "shop/packages/DamagedPackages.h"

#include "shell/popups/ShowMessage.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/ShopDownloader.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"
#include "texts/TextPlaceholders.h"

#include <QSet>

namespace Quorbel::Shop {
namespace {

QSet<QString>& Marked()
{
    static QSet<QString> marked;
    return marked;
}

// The deletion of one address, its failure swallowed.
QCoro::Task<void> DeleteQuietly(QString url)
{
    try {
        auto deleting = ShopDownloader::Instance().DeleteFileAsync(std::move(url));
        co_await deleting;
    } catch (const std::exception&) {
        // A file that cannot be deleted is replaced by the next download.
    }
}

} // namespace

QCoro::Task<void> DamagedPackages::DiscardAsync(std::shared_ptr<ShopItem> item)
{
    const QString url = item->DownloadUrl();
    // Read before the insert, which would make it false every time. An address marked earlier
    // through the other overload counts as well, so no message appears then; after Forget one can
    // appear again.
    const bool first = !Marked().contains(url);
    Marked().insert(url);
    // Done before the deletion, so the item lists as not installed even if the file stays.
    if (item->IsInstalled()) {
        item->set_IsInstalled(false);
        ShopItemsManager::Instance()->Update();
    }
    if (first)
        ShowMessage::ShowErrorMessage(Message(item->data()->name));
    auto deleting = DeleteQuietly(url);
    co_await deleting;
}

QCoro::Task<void> DamagedPackages::DiscardAsync(QString url)
{
    Marked().insert(url);
    auto deleting = DeleteQuietly(std::move(url));
    co_await deleting;
}

bool DamagedPackages::IsMarked(const QString& url) { return Marked().contains(url); }

void DamagedPackages::Forget(const QString& url) { Marked().remove(url); }

QString DamagedPackages::Message(const QString& name)
{
    return TextPlaceholders::Fill(AppResources::shop_package_damaged(), {{u"%1$s", TextDirection::Isolated(name)}});
}

} // namespace Quorbel::Shop
