#include "shop/packages/PresentFileCache.h"

#include <QFileInfo>

namespace Quorbel::Shop {

QCoro::Task<std::optional<IO::WFile>> PresentFileCache::GetObjectAsync(QString key, CancellationToken token)
{
    auto reading = m_disk->GetObjectAsync(key, token);
    std::optional<IO::WFile> file = co_await reading;
    if (!file || QFileInfo(file->FileFullPath()).isFile())
        co_return file;
    auto dropping = m_disk->DeleteAsync(key);
    co_await dropping;
    co_return std::nullopt;
}

} // namespace Quorbel::Shop
