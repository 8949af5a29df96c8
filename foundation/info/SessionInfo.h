#pragma once

#include <QVariantMap>

namespace Quorbel {

// What the crash reports and analytics tell of this run, kept below the window
// so that the web client can name the signed-in user without knowing the
// window's model: whether the application model is up, the device's form and
// the other infos ("user_Id"). The application model begins and ends it. UI
// thread only.
class SessionInfo {
public:
    static void Begin(bool isPhone);
    // Forgets the infos too.
    static void End();
    static bool IsUp();
    // Fails with std::invalid_argument "Model not initialized" while down.
    static bool IsPhone();
    // Empty while down; what is put in while down is dropped at the next Begin.
    static QVariantMap& OtherInfos();
    static bool IsTouchAvailable();
};

} // namespace Quorbel
