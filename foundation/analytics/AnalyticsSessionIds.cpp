/*
 * Creates the shop session id on first read and returns that same text until the setter replaces
 * it.
 */
#include "foundation/analytics/AnalyticsSessionIds.h"

#include "foundation/helpers/DateTimeUtils.h"

namespace Quorbel {

QString AnalyticsSessionIds::get_Shop_sid()
{
    if (!shop_sid)
        shop_sid = DateTimeUtils::GetTimestamp();
    return *shop_sid;
}

// An empty optional makes the next read start a new id.
void AnalyticsSessionIds::set_Shop_sid(const std::optional<QString>& value) { shop_sid = value; }

} // namespace Quorbel
