/*
 * Chooses the banner address by device kind, "market=microsoft" for a phone and "market=windows"
 * otherwise, asking SessionInfo when the caller does not say.
 */
#include "api/urls/NetworkConsts.h"

#include "foundation/info/SessionInfo.h"

namespace Quorbel {

QString NetworkConsts::BannerProps(bool isPhone)
{
    return isPhone ? QStringLiteral("apps.json?app=com.quorbel.studio&market=microsoft&type=banners")
                   : QStringLiteral("apps.json?app=com.quorbel.studio&market=windows&type=banners");
}

QString NetworkConsts::BannerProps()
{
    return BannerProps(SessionInfo::IsPhone());
}

} // namespace Quorbel
