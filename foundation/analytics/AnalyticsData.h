#pragma once

#include "foundation/analytics/AnalyticsAttributes.h"

#include <QString>

#include <optional>

namespace Quorbel {

// One recorded analytics event.
struct AnalyticsData {
    std::optional<AnalyticsAttributes> Data;
    QString EventName;
    QString SessionId; // of the session it was recorded in; not in the event text
    QString Timestamp; // milliseconds since 1970 (UTC), decimal
};

} // namespace Quorbel
