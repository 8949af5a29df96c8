#include "SubsystemInstalls.h"

#include "api/client/Merovant.h"
#include "api/oauth/SocialAccountsManager.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "navigation/notifications/INotificationsBadgeManager.h"

namespace Quorbel {

void InstallClientHooks()
{
    // The community client starts with the program: once its settings are
    // refreshed it opens the analytics session and sends a crash report kept
    // from the last run.
    ClientHooks hooks;
    hooks.CheckSession = [] { AnalyticsManager::Instance().CheckSession(); };
    hooks.CheckCrashlytics = [] { FireAndForget(CrashlyticsManager::Instance().CheckCrashlytics()); };
    // Signing out of the community forgets the outside account's token; the
    // browser's own session at the service stays the user's.
    hooks.StartOutsideSignOut = [](NetworkType provider) {
        SocialAccountsManager::Instance().StartAuthorizeLogOutAsync(provider);
    };
    // The stored user read at start asks for fresh notification counts at
    // once, not at the badge poll's first turn two minutes later.
    hooks.UpdateNotificationBadge = [] {
        if (const std::shared_ptr<INotificationsBadgeManager> badges = INotificationsBadgeManager::Current())
            emit badges->NeedToUpdateNotifications();
    };
    // The client's questions (is signing out meant, the network is off) are
    // the program's own confirmation popup.
    hooks.Confirm = [](QString title, QString message, QString confirm, QString cancel) -> QCoro::Task<bool> {
        auto asking = ConfirmActionPopup::Show(std::move(title), std::move(message), std::move(confirm),
                                               std::move(cancel));
        co_return co_await asking;
    };
    Merovant::SetInstanceHooks(std::move(hooks));
}

} // namespace Quorbel
