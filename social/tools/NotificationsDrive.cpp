// The notifications pane on a real screen, for tests/drive/notifications.sh:
// the program's home page with its real pane, poll and sign-in, against the
// community fake program (QUORBEL_API_BASE). The feed and explore pages that
// carry the bell are not built yet, so their sections here hold a bell with
// the real badge and nothing else.
//
//   QUORBEL_HOME=DIR QUORBEL_API_BASE=... quorbel_notifications_drive
#include "api/client/Merovant.h"
#include "api/signin/ISignInGate.h"
#include "editor/tests/support/DriveProgram.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "home/page/HomeSetup.h"
#include "navigation/sections/IHomeSectionPage.h"
#include "social/notifications/NotificationBadge.h"
#include "social/notifications/NotificationsBadgeManager.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsPage.h"
#include "social/signin/LoginPage.h"
#include "social/signin/LoginPopup.h"
#include "social/signin/RegisterPage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Quorbel;

namespace {

// Serves as both home sections that carry the bell. The home page passes in its handlers and the
// counts through IHomeSectionPage; a click travels the other way, through the stored handlers.
class BellSection final : public Platform::Page, public IHomeSectionPage {
public:
    BellSection()
    {
        auto* const layout = new QVBoxLayout(this);
        auto* const bell = new QPushButton(QStringLiteral("Notifications"), this);
        bell->setObjectName(QStringLiteral("NotificationButton"));
        bell->setFixedSize(120, 36);
        layout->addWidget(bell, 0, Qt::AlignRight | Qt::AlignTop);
        layout->addWidget(new QLabel(QStringLiteral("(section not built yet)"), this), 1, Qt::AlignCenter);
        badge = NotificationBadge::Attach(bell);
        // The handlers are looked up at the time of the click, so SetHomeHandlers can come after
        // construction, or be called again, without a new connection. Until a handler is set, a
        // click does nothing.
        connect(bell, &QPushButton::clicked, this, [this] {
            if (handlers.NotificationButtonClicked)
                handlers.NotificationButtonClicked();
        });
    }
    void SetHomeHandlers(Handlers value) override { handlers = std::move(value); }
    void SetNotifications(int ownCount, int followingCount) override { badge.SetNotifications(ownCount, followingCount); }

private:
    Handlers handlers;
    NotificationBadge badge;
};

} // namespace

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-notifications-drive", QUORBEL_SOURCE_ASSETS, 1,
                                    "usage: QUORBEL_HOME=DIR QUORBEL_API_BASE=ADDRESS quorbel_notifications_drive\n"))
        return 2;
    HomeSetup::RegisterPages();
    // One class is registered under two names, so navigating to either type gives a section with a
    // bell.
    for (const char* type : {"MyNetworkPage", "ActionableExplorePage"})
        Platform::PageRegistry::Register<BellSection>(QString::fromLatin1(type));
    Social::LoginPage::RegisterPageType();
    Social::RegisterPage::RegisterPageType();
    ISignInGate::SetCurrent(Social::LoginPopup::Gate());
    Platform::PageRegistry::Register<NotificationsPage>(QStringLiteral("NotificationsPage"));
    // shared_from_this shares ownership with the client's existing owner, so it works only if the
    // instance is already held by a shared_ptr; otherwise it throws.
    NotificationsPage::SetClient(Merovant::Instance().shared_from_this());
    INotificationsBadgeManager::SetCurrent(NotificationsBadgeManager::get_Instance());
    NotificationsController::InstallForHome();
    // Declared after app, so it is destroyed first, while the QApplication still exists. The page
    // types, sign-in gate, client and badge manager are all set above, so they are in place before
    // Launch runs.
    App application;
    HomeSetup::Connect(application);
    HomeSetup::Launch(application, {ActivationKind::Launch, {}});
    return app.exec();
}
