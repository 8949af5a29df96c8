#include "shop/packages/ShopItemDownloads.h"

#include "api/answers/FailureText.h"
#include "core/async/OperationCanceledException.h"
#include "shell/popups/ShowMessage.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/ShopDownloader.h"
#include "texts/AppResources.h"

namespace Quorbel::Shop {

QString ShopItemDownloads::FailedDownloadText(const std::exception_ptr& failure)
{
    // The table's "Download failed" (the text registry also answers it to
    // "msg_fail_downloading"); the typed accessor keeps the key checked.
    const QString lead = AppResources::msg_download_failed();
    const QString reason = FailureText::Of(failure);
    return reason.isEmpty() ? lead : lead + u'\n' + reason;
}

QCoro::Task<std::optional<IO::WFile>> ShopItemDownloads::Download(std::shared_ptr<ShopItem> item)
{
    return Download(std::move(item), CancellationToken::None());
}

QCoro::Task<std::optional<IO::WFile>> ShopItemDownloads::Download(std::shared_ptr<ShopItem> item,
                                                                  CancellationToken token)
{
    item->set_IsDownloadingVisibility(Platform::Visibility::Visible);
    std::optional<IO::WFile> file;
    try {
        auto fetching = ShopDownloader::Instance().GetObjectAsync(item->DownloadUrl(), token);
        file = co_await fetching;
    } catch (const OperationCanceledException&) {
        // Stopped by the user: nothing to tell.
        item->set_IsDownloadingVisibility(Platform::Visibility::Collapsed);
        co_return std::nullopt;
    } catch (const std::exception&) {
        // The shop's own words lead; what stopped the transfer (a failing
        // host, no connection, a cut) follows, as it tells whether trying
        // again can help.
        ShowMessage::ShowErrorMessage(FailedDownloadText(std::current_exception()));
        item->set_IsDownloadingVisibility(Platform::Visibility::Collapsed);
        co_return std::nullopt;
    }
    item->set_IsDownloadingVisibility(Platform::Visibility::Collapsed);
    if (file) {
        item->set_IsInstalled(true);
        item->set_IsHiddenInstallButtonVisibility(Platform::Visibility::Collapsed);
        ShopItemsManager::Instance()->Update();
    }
    co_return file;
}

QCoro::Task<bool> ShopItemDownloads::IsItemDownloaded(std::shared_ptr<const ShopItem> item)
{
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(item->DownloadUrl());
    const std::optional<IO::WFile> file = co_await finding;
    co_return file.has_value();
}

} // namespace Quorbel::Shop
