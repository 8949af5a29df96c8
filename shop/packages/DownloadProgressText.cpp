/*
 * Builds the progress line from localized templates, falling back to the received size alone when
 * no total is known.
 */
#include "shop/packages/DownloadProgressText.h"

#include "foundation/helpers/DataSizeText.h"
#include "texts/AppResources.h"

#include <algorithm>

namespace Quorbel::Shop {

QString DownloadProgressText::Size(qint64 bytes)
{
    return DataSizeText::Of(bytes);
}

QString DownloadProgressText::Of(qint64 received, qint64 total)
{
    if (total <= 0)
        return Size(received);
    // Multiplying first keeps the integer division meaningful: 12 of 80 bytes gives 1200 / 80 =
    // 15. The clamp covers receiving more than the announced total.
    const int percent = static_cast<int>(std::clamp<qint64>(received * 100 / total, 0, 100));
    return AppResources::shop_download_progress().replace(QLatin1String("%1$s"), Size(received))
               .replace(QLatin1String("%2$s"), Size(total)) +
           QStringLiteral(" \u00b7 ") + AppResources::gen_percent().replace(QLatin1String("%d"), QString::number(percent));
}

} // namespace Quorbel::Shop
