/*
 * Maps each way of going back to the fixed text that events carry.
 */
#include "foundation/analytics/AnalyticsValueConstants.h"

namespace Quorbel {

QString AnalyticsValueConstants::GetBackBtnTypeAsString(BackBtnType type)
{
    switch (type) {
    case BackBtnType::DeviceBack: return QStringLiteral("device_back");
    case BackBtnType::Esc: return QStringLiteral("esc");
    case BackBtnType::PopupClose: return QStringLiteral("popup_close");
    // Leaves the switch, so AppBack and values outside the enum share the final return.
    case BackBtnType::AppBack: break;
    }
    return QStringLiteral("app_back");
}

} // namespace Quorbel
