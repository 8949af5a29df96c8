#include "shop/packages/ShopDownloader.h"

#include "core/files/NotSupportedException.h"
#include "shop/packages/PackageAddressPolicy.h"

#include <QFileInfo>

namespace Quorbel::Shop {
namespace {

QCoro::Task<QString> CheckAddress(QString address, CancellationToken)
{
    PackageAddressPolicy::Check(address);
    co_return address;
}

QCoro::Task<std::optional<IO::WFile>> CheckSize(std::optional<IO::WFile> file, CancellationToken)
{
    if (file && QFileInfo(file->FileFullPath()).size() > ShopDownloader::MaxPackageSize) {
        file->TryDeleteFileAsync();
        throw IO::NotSupportedException(
            QStringLiteral("Package larger than %1 bytes refused").arg(ShopDownloader::MaxPackageSize));
    }
    co_return file;
}

} // namespace

ShopDownloader::ShopDownloader() : m_chain(CacheFolder, MaxItemCount)
{
    m_chain.node()->FirstToSecondaryKeyAsyncConverter = CheckAddress;
    m_chain.node()->SecondaryToFirstValueAsyncConverter = CheckSize;
}

ShopDownloader& ShopDownloader::Instance()
{
    static ShopDownloader instance;
    return instance;
}

QCoro::Task<std::optional<IO::WFile>> ShopDownloader::GetObjectAsync(QString key, CancellationToken token)
{
    return m_chain.GetObjectAsync(std::move(key), std::move(token));
}

QUrl ShopDownloader::DownloadUri(const ShopItem& Item)
{
    ShopItem fresh;
    fresh.set_data(Item.data());
    return QUrl(fresh.DownloadUrl());
}

} // namespace Quorbel::Shop
