#pragma once

#include <QString>
#include <QtGlobal>

namespace Quorbel {

// The ways of going back.
enum class BackBtnType : qint32 {
    AppBack = 0,
    DeviceBack = 1,
    Esc = 2,
    PopupClose = 3,
};

class AnalyticsValueConstants final {
public:
    AnalyticsValueConstants() = delete;

    // "app_back", "device_back", "esc", "popup_close"; any other value
    // reads as "app_back".
    static QString GetBackBtnTypeAsString(BackBtnType type);
};

} // namespace Quorbel
