#pragma once

#include "resources/DetailArgs.h"

#include "api/records/editor/ToolItem.h"
#include "api/records/shop/WhatsNewData.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "navigation/links/HomePageTab.h"
#include "navigation/notifications/NotificationCounts.h"
#include "navigation/sections/AfterShareActionType.h"
#include "home/page/PagePointer.h"
#include "navigation/sections/IHomeSectionPage.h"
#include "shell/pages/CorePage.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAbstractButton;
class QPushButton;
class QStackedWidget;

namespace Quorbel {

class HomeChooserPanel;
class ILoginSectionPage;
class INotificationsPanelPage;
class IProfileSectionPage;
class IShopItemPopup;
class Merovant;
class ShopItem;
struct LoginStateEventArgs;

// The first page of the root frame and the page every tool returns to: four
// sections (the feed, explore, contests, the user's profile), each a frame
// hosting its community page, picked by a row of tab buttons with the plus
// button and its chooser panel (edit, collage, draw) among them. Pictures
// reach the editor and the creative tools through named pipes that the page
// reads each time it becomes active; the badges count the unseen
// notifications, which open in a panel over the page; back at the bottom
// asks whether to leave the program.
class HomePage final : public CorePage {
    Q_OBJECT
    Q_PROPERTY(bool IsProfileTabIconsVisibile READ get_IsProfileTabIconsVisibile WRITE
                   set_IsProfileTabIconsVisibile NOTIFY IsProfileTabIconsVisibileChanged)

public:
    static constexpr const char* PageType = "HomePage";
    static constexpr int LaunchLinkDelayMs = 1000;
    static inline const QString EditorPageType = QStringLiteral("Editor");
    static inline const QString ToolsSection = QStringLiteral("Tools");

    static inline const IO::Pipe<IO::WFile> OpenEditorPipe{QStringLiteral("open edior Pipe")};
    static inline const IO::Pipe<IO::WFile> OpenWithQuorbelEditorPipe{QStringLiteral("open with quorbel edior Pipe")};
    static inline const IO::Pipe<IO::WFile> OpenDrawPipe{QStringLiteral("draw Result Pipe")};
    static inline const IO::Pipe<IO::WFile> OpenEffectsPipe{QStringLiteral("Open effect pipe")};
    static inline const IO::Pipe<IO::WFile> OpenAutoEditPipe{QStringLiteral("Open Auto Edit pipe")};
    static inline const IO::Pipe<AfterShareActionType> UploadPhotoPipe{QStringLiteral("UploadPhotoPipe")};
    const IO::Pipe<ToolItem> EditorComponentPipe{QStringLiteral("EditorComponentPipe")};
    // The collage layout or photos chosen from the chooser panel.
    const IO::Pipe<Resources::DetailArgsPtr> collageCategoryPipe{QStringLiteral("CollageCategoryPipe")};

    // The frame that shows the home page; the pages inside its sections open
    // their pages there.
    static Platform::Frame* BaseFrame();

    // Asks the user for a picture (or, for the collage pipe, several); the
    // photo-source popup unless replaced.
    using PictureChooser = std::function<void(const IO::PipeBase& pipe, bool multiple)>;
    static void SetPictureChooser(PictureChooser chooser);
    // The community client whose sign-in the page follows; the program's own
    // unless replaced (tests give one of their own). Set before the page is
    // made.
    static void SetClient(std::shared_ptr<Merovant> client);

    static void RegisterPageType();

    HomePage();
    ~HomePage() override;

    HomePageTab SelectedTab() const { return selectedTab; }
    // Shows a section as its tab button does.
    void ShowSection(HomePageTab tab);
    Platform::Frame* SectionFrame(HomePageTab tab) const;
    QAbstractButton* TabButton(HomePageTab tab) const;

    bool get_IsProfileTabIconsVisibile() const { return m_isProfileTabIconsVisibile; }
    void set_IsProfileTabIconsVisibile(bool value);

    // sections and tabs
    void SetSection(HomePageTab section);
    void SetTitle();
    void SetRadioButtonsCheckmark(int index);
    void HeaderButtons_CHecked(QAbstractButton* sender);
    void HeaderButtons_Clicked(QAbstractButton* sender);
    bool IsScrollOnTop() const;
    void Instance_SelectionChanged(HomePageTab tab);
    void InitMyNetwork();
    void InitExplore();
    void InitContest();
    void InitProfile();
    void Login_Completed(const LoginStateEventArgs& e);
    static void LogLoginAnalytics(const LoginStateEventArgs& stateInfo);
    void GoBack(BackKeyPressedEventArgs& e) override;

    // badges and the notifications panel
    const NotificationCounts& Counts() const { return m_counts; }
    void UpdateBadge();
    QCoro::Task<void> BageManager_NeedToUpdateNotifications();
    QCoro::Task<void> Notification_Clicked();
    void CloseNotifications_Clicked();
    // The notifications panel shown over the page, below the window's back
    // strip, and the window's back arrow while it is open.
    void ShowNotificationsPanel();
    void PlaceNotificationsPanel();
    void ShowBackArrowForPanel();
    void FollowingNotificationsAreSeen();
    void OnLogOut();
    // The client's registered state changed: the profile tab and the badge
    // poll follow it.
    void SignInStateChanged();
    bool IsNotificationsPanelOpen() const;

    // the plus button and its chooser panel
    HomeChooserPanel* ChooserPanel() const { return m_chooserPanel; }
    QPushButton* MainPlusBorder = nullptr;
    void MainPlusBorder_Click();
    void ShowPlusButtonFace();
    void btnEdit_Click();
    void btnCollage_Click();
    void btnBack_Click();
    void btnDraw_Click();
    void OpenDrawChooser();
    // The ways to start a drawing: a blank canvas of a size the user picks,
    // the blank-canvas page with its backgrounds, or a photo to draw on.
    void ShowDrawChoices();
    void DrawChoice_Picked(int choice);
    void OpenBlankCanvas(int width, int height);
    void btnCollageGrid_Click();
    void btnCollageFrame_Click();
    // A section page's quick action, through the panel's road of that name;
    // a collage opens the panel on its collage choices.

    // The router's editor request: the named tool goes to the editor, with
    // the picture waiting for it or one the user picks now.
    void HookManager_OpenEditor(const QString& component);
    // Opens the editor with a picture that waits in one of the editor pipes;
    // answers whether it did. One navigation at most.
    bool ListenEditorPipe();
    bool ListenEffectsPipe();
    bool ListenAutoEditPipe();
    bool ListenDrawPipe();
    // A collage choice: a background ("BG") opens the editor to add a photo
    // onto it, anything else the collage editor. One value per activation;
    // further ones wait.
    bool ListenCollageCategoryPipe();
    void ListenPhotoUploadPipe();
    // A picture path or a "quorbel://" link the program was started with or
    // handed by a second start: the picture opens in the editor, the link
    // goes to the router a second later (with "^" read as "&").
    void HandleActivation(const QString& argument);
    // Leaves a picture for the editor: the home page opens it the next time
    // it is active.
    static void SendFileToEditor(const QString& path);
    // What the editor is opened with to take the picture waiting in a pipe.
    static QVariantMap EditorParameters(const IO::PipeBase& pipe);

    // The announcements not offered before, over the window: at most 400 by
    // 650 in its middle, 12 clear of its edges.
    void ShowWhatsNewPopup(QList<std::shared_ptr<WhatsNewData>> entries);

    // shop items and on-boarding
    void HookManager_OpenShopItem(const QString& shopItemUId);
    void OpenShopItem(std::shared_ptr<ShopItem> item, bool isSimilar);
    IShopItemPopup* OpenShopItemPopup() const { return shopItemPopup; }
    void Instance_StartOnBoarding();

signals:
    void IsProfileTabIconsVisibileChanged();

protected:
    void InitializePage(const Platform::NavigationEventArgs& e) override;
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    QWidget* MakeNotificationsPanel();
    void ConnectClient();
    QCoro::Task<void> FollowLaunchLink(QString link);
    // The announcements not offered before, once per run.
    QCoro::Task<void> ShowWhatsNew();
    // Stops the badge poll and opens a page in the page's frame.
    bool OpenTool(const QString& pageType, const QVariantMap& parameters);
    // Takes the picture waiting in a tool pipe and opens the tool with it;
    // opening runs just before.
    bool OpenToolWithPicture(const IO::Pipe<IO::WFile>& pipe, const QString& pageType, QVariantMap parameters = {},
                             const std::function<void()>& opening = {});
    void ShowShopItemPopup(IShopItemPopup* popup);
    void ShopItemPopup_OnClose();
    QSize ShopItemPopupSize() const;
    void StartOrStopBadgePoll();
    static void StopBadgePoll();
    IHomeSectionPage* SectionPage(HomePageTab tab) const;
    INotificationsPanelPage* NotificationsPage() const;
    static Merovant& Client();

    bool IsFirst = true;
    HomePageTab selectedTab = HomePageTab::None;
    bool isNewTabChecked = false;
    bool m_isProfileTabIconsVisibile = false;
    NotificationCounts m_counts;
    // The sections' pages belong to their frames, the shop item popup to
    // the root grid: each reads null once its page or popup has gone.
    PagePointer<IHomeSectionPage> myNetworkPage;
    PagePointer<IHomeSectionPage> explorePage;
    PagePointer<IHomeSectionPage> contestPage;
    PagePointer<IProfileSectionPage> userProfilePage;
    PagePointer<ILoginSectionPage> loginPopup;
    PagePointer<IShopItemPopup> shopItemPopup;
    QSize m_pageSize;
    // Between OnActivate and OnDeactivate: home is the page shown.
    bool m_active = false;

    QStackedWidget* m_sections = nullptr;
    std::array<Platform::Frame*, 4> m_frames{};
    std::array<QAbstractButton*, 4> m_tabs{};
    QStackedWidget* ProfileGrid = nullptr;
    Platform::Frame* LoginFrame = nullptr;
    QWidget* ProfileTabIcons = nullptr;
    QWidget* NotificationsGrid = nullptr;
    Platform::Frame* NotificationsFrame = nullptr;
    HomeChooserPanel* m_chooserPanel = nullptr;
    QList<QMetaObject::Connection> m_connections;
    // Cancelled when the page goes: the waits of its own work end with it.
    CancellationTokenSource m_pageLife;
    QMetaObject::Connection m_onBoardingConnection;
    Merovant* m_subscribedClient = nullptr;
    std::uint64_t m_signInToken = 0;
};

} // namespace Quorbel
