// The home page's badges, its notifications panel and sign-out.
#include "home/page/HomePage.h"

#include "api/actions/SignInCheck.h"
#include "api/client/Merovant.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/WindowBackBar.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/window/CoreFrame.h"
#include "navigation/notifications/INotificationsController.h"
#include "navigation/notifications/INotificationsPanelPage.h"
#include "navigation/sections/IHomeSectionPage.h"
#include "controls/popups/IShopItemPopup.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QResizeEvent>

Q_LOGGING_CATEGORY(QuorbelHomeNotifications, "quorbel.home.notifications")

namespace Quorbel {

namespace {

constexpr const char* NotificationsPageType = "NotificationsPage";

} // namespace

// --- the notifications panel -------------------------------------------------

QWidget* HomePage::MakeNotificationsPanel()
{
    auto* const grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("NotificationsGrid"));
    auto* const layout = new QHBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A tap beside the panel closes it.
    auto* const background = new QPushButton(grid);
    background->setObjectName(QStringLiteral("NotificationBackgroundBorder"));
    ButtonDressCheck::KeepWords(*background);
    background->setFlat(true);
    background->setStyleSheet(QStringLiteral("QPushButton { background: rgba(0, 0, 0, 100); border: none; }"));
    background->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    background->setAccessibleName(AppResources::gen_close());
    connect(background, &QPushButton::clicked, this, &HomePage::CloseNotifications_Clicked);
    layout->addWidget(background, 1);
    auto* const panelFrame = new CoreFrame(QString(), grid);
    panelFrame->SetShowsSection(true);
    NotificationsFrame = panelFrame;
    NotificationsFrame->setObjectName(QStringLiteral("NotificationsFrame"));
    // Right-aligned, clear of the tab row.
    NotificationsFrame->setMinimumWidth(320);
    NotificationsFrame->setMaximumWidth(480);
    layout->setContentsMargins(0, 0, 0, 46);
    layout->addWidget(NotificationsFrame, 1);
    const QString type = QString::fromLatin1(NotificationsPageType);
    if (Platform::PageRegistry::IsRegistered(type))
        NotificationsFrame->Navigate(type);
    if (INotificationsPanelPage* const page = dynamic_cast<INotificationsPanelPage*>(NotificationsFrame->Content())) {
        page->SetHomeHandlers({[this] { CloseNotifications_Clicked(); }, [this] { FollowingNotificationsAreSeen(); }});
    }
    grid->hide();
    return grid;
}

void HomePage::ShowNotificationsPanel()
{
    NotificationsGrid->show();
    NotificationsGrid->raise();
    PlaceNotificationsPanel();
    // The panel is left as every page above home is: the window shows its
    // back arrow while the panel is open.
    ShowBackArrowForPanel();
}

void HomePage::PlaceNotificationsPanel()
{
    // Below the window's back strip, which lies over the page's top.
    const auto* const strip =
        window() ? window()->findChild<Platform::WindowBackBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const int top = strip && IsNotificationsPanelOpen() ? strip->sizeHint().height() : 0;
    NotificationsGrid->setGeometry(rect().adjusted(0, top, 0, 0));
}

void HomePage::ShowBackArrowForPanel()
{
    // Only while home is the page shown: a page above it sets the arrow itself.
    if (!m_active)
        return;
    Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
        IsNotificationsPanelOpen() ? Platform::Visibility::Visible : Platform::Visibility::Collapsed);
}

INotificationsPanelPage* HomePage::NotificationsPage() const
{
    return dynamic_cast<INotificationsPanelPage*>(NotificationsFrame->Content());
}

bool HomePage::IsNotificationsPanelOpen() const
{
    return !NotificationsGrid->isHidden();
}

void HomePage::resizeEvent(QResizeEvent* event)
{
    CorePage::resizeEvent(event);
    PlaceNotificationsPanel();
    m_pageSize = event->size();
    if (shopItemPopup)
        shopItemPopup->SetPopupSize(ShopItemPopupSize());
}

QCoro::Task<void> HomePage::Notification_Clicked()
{
    const QPointer<HomePage> self(this);
    auto signingIn = EnsureSignedIn();
    const bool signedIn = co_await signingIn;
    if (!self || !signedIn)
        co_return;
    INotificationsPanelPage* const page = NotificationsPage();
    // The own news go first; following news wait on the badge meanwhile.
    if (m_counts.Own() > 0) {
        if (page)
            page->InsertMe();
        m_counts.OwnSeen();
        UpdateBadge();
    } else if (m_counts.Following() > 0) {
        if (page)
            page->InsertFollowing();
        m_counts.FollowingSeen();
        UpdateBadge();
    } else if (page) {
        page->CheckOwnNotificationsButton();
    }
    ShowNotificationsPanel();
}

void HomePage::CloseNotifications_Clicked()
{
    NotificationsGrid->hide();
    ShowBackArrowForPanel();
}

void HomePage::FollowingNotificationsAreSeen()
{
    m_counts.FollowingSeen();
    UpdateBadge();
}

// --- badges ------------------------------------------------------------------

void HomePage::UpdateBadge()
{
    InitExplore();
    if (explorePage)
        explorePage->SetNotifications(m_counts.Own(), m_counts.Following());
    InitMyNetwork();
    if (myNetworkPage)
        myNetworkPage->SetNotifications(m_counts.Own(), m_counts.Following());
}

QCoro::Task<void> HomePage::BageManager_NeedToUpdateNotifications()
{
    if (IsNotificationsPanelOpen()) {
        // The user looks at the news: the panel reloads, the counts stay.
        if (INotificationsPanelPage* const page = NotificationsPage())
            page->UpdateNotifications();
        co_return;
    }
    const std::shared_ptr<INotificationsController> controller = INotificationsController::Current();
    if (!controller)
        co_return;
    const QPointer<HomePage> self(this);
    try {
        auto own = controller->UpdateOwnNotifications();
        const INotificationsController::Groups ownGroups = co_await own;
        if (!self)
            co_return;
        m_counts.ApplyOwnPoll(ownGroups);
        auto following = controller->UpdateFollowingNotifications();
        const INotificationsController::Groups followingGroups = co_await following;
        if (!self)
            co_return;
        m_counts.ApplyFollowingPoll(followingGroups);
    } catch (const std::exception& error) {
        // The badges keep what they showed.
        qCInfo(QuorbelHomeNotifications) << "no notification counts:" << error.what();
        if (!self)
            co_return;
    }
    UpdateBadge();
}

void HomePage::OnLogOut()
{
    SetTitle();
    m_counts.Clear();
    UpdateBadge();
    InitProfile();
    Client().CheckRequireSignIn();
}

} // namespace Quorbel
