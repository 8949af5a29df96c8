#include "home/page/HomePage.h"

#include "api/client/Merovant.h"
#include "api/users/User.h"
#include "platform/desktop/StatusBar.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/SystemNavigationManager.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/window/CoreFrame.h"
#include "shell/widgets/ThemeIcon.h"
#include "navigation/HomeRoutes.h"
#include "navigation/links/HookManager.h"
#include "navigation/notifications/INotificationsBadgeManager.h"
#include "home/page/HomeChooserPanel.h"
#include "navigation/sections/IHomeSectionPage.h"
#include "navigation/sections/ILoginSectionPage.h"
#include "navigation/sections/IProfileSectionPage.h"
#include "home/tiles/TileManager.h"
#include "foundation/info/AppInfo.h"
#include "shell/popups/ExitAppPopup.h"
#include "shell/popups/FootBar.h"
#include "shell/popups/PopupControlAppModel.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "texts/AppResources.h"
#include "core/async/FireAndForget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace Quorbel {

namespace {

std::shared_ptr<Merovant>& InstalledClient()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

struct Section {
    HomePageTab tab;
    const char* button;
    const char* titleKey;
    const char* title;
    // The community page the section hosts, opened by its registered name.
    const char* pageType;
    // The crash report's page history names the sections shown.
    const char* historyName;
};

constexpr std::array<Section, 4> Sections{{
    {HomePageTab::MyNetwork, "MyNetworkBtn", "social_my_network", "My Network", "MyNetworkPage", "MyNetworkTab"},
    {HomePageTab::Explore, "ExploreBtn", "gen_explore", "Explore", "ActionableExplorePage", "ExploreTab"},
    {HomePageTab::Contest, "ContestBtn", "social_contests", "Contests", "ContestsPage", "ContestTab"},
    {HomePageTab::Profile, "ProfileBtn", "gen_profile", "Profile", "ProfilePageNew", "ProfileTab"},
}};

// The sections' icons, by the number of their tab.
constexpr std::array<const char*, 4> TabIcons{"user-others", "system-search", "games-highscores", "user-identity"};

HomePageTab& LastSelectedTab()
{
    static HomePageTab tab = HomePageTab::Explore;
    return tab;
}

constexpr const char* LoginPageType = "LoginPage";
// The page state's name of the section the page showed when it was left.
constexpr const char* KeptTab = "SelectedTab";

constexpr const char* TabBarStyle =
    "#HomeTabBar { background: #1b1b20; border-top: 1px solid #2c2c33; }"
    "QRadioButton { color: #a9a9b3; font-size: 14px; padding: 10px 16px; }"
    "QRadioButton { spacing: 0; }"
    "QRadioButton::indicator { width: 0; height: 0; border: none; image: none; }"
    "QRadioButton:checked { color: #ffffff; font-weight: bold; border-top: 2px solid #4aa3ff; }"
    "QRadioButton:hover { color: #e6e6ee; }"
    "#MainPlusBorder { color: #ffffff; background: #4aa3ff; border: none; border-radius: 20px;"
    " font-size: 22px; min-width: 56px; min-height: 40px; }"
    "#MainPlusBorder:checked { background: #2d6fb0; }";
constexpr const char* SettingsPageType = "SettingsPage";

QString Text(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

// A frame showing a registered page from the start: the home page takes
// the pages from its frames. An unregistered page leaves the frame empty.
// The pages the page opens go above the home page, never in its place.
CoreFrame* HostingFrame(const char* pageType, QWidget* parent)
{
    auto* const frame = new CoreFrame(QString(), parent);
    frame->SetShowsSection(true);
    const QString type = QString::fromLatin1(pageType);
    if (Platform::PageRegistry::IsRegistered(type))
        frame->Navigate(type);
    return frame;
}

} // namespace

Platform::Frame* HomePage::BaseFrame()
{
    return HomeRoutes::BaseFrame();
}

void HomePage::SetClient(std::shared_ptr<Merovant> client)
{
    InstalledClient() = std::move(client);
}

Merovant& HomePage::Client()
{
    return InstalledClient() ? *InstalledClient() : Merovant::Instance();
}

void HomePage::RegisterPageType()
{
    Platform::PageRegistry::Register<HomePage>(QString::fromLatin1(PageType));
}

HomePage::HomePage()
{
    InitializeComponent();
    // A click on a desktop notice opens the notifications over the home page
    // the window shows, if it shows one.
    HomeRoutes::SetNotificationsOpener([] {
        if (!AppModel::IsInitialized() || !AppModel::CurrentModel().RootFrame())
            return;
        if (auto* const home = qobject_cast<HomePage*>(AppModel::CurrentModel().RootFrame()->Content()))
            FireAndForget(home->Notification_Clicked());
    });
    if (AppInfo::Current().IsPhone() && Platform::StatusBar::IsPresent())
        Platform::StatusBar::Hide();
    ConnectClient();
    HookManager& router = HookManager::Instance();
    m_connections << connect(&router, &HookManager::SelectionChanged, this, &HomePage::Instance_SelectionChanged);
    m_connections << connect(&router, &HookManager::OpenShopItem, this, &HomePage::HookManager_OpenShopItem);
    m_connections << connect(&router, &HookManager::OpenEditor, this, &HomePage::HookManager_OpenEditor);
    // Once a run, although a frame makes its pages anew on the way back;
    // nothing waits for the tile, which keeps its last content on a failure.
    static bool tilesAsked = false;
    if (!std::exchange(tilesAsked, true))
        FireAndForget(TileManager::Instance().GetPhotoTiles());
    // A frame makes its pages anew on the way back: a user coming back from
    // a tool finds the section left, the first page of a run opens on explore.
    SetRadioButtonsCheckmark(static_cast<int>(LastSelectedTab()));
    if (const auto manager = INotificationsBadgeManager::Current()) {
        m_connections << connect(manager.get(), &INotificationsBadgeManager::NeedToUpdateNotifications, this,
                                 [this] { FireAndForget(BageManager_NeedToUpdateNotifications()); });
    }
    m_counts = NotificationCounts::Load();
    UpdateBadge();
}

HomePage::~HomePage()
{
    // First, while the page is whole: what waits for the page's own delays
    // ends now instead of staying suspended for a timer that the end of the
    // program never fires.
    m_pageLife.Cancel();
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    if (m_subscribedClient)
        m_subscribedClient->UnsubscribePropertyChanged(m_signInToken);
}

void HomePage::InitializeComponent()
{
    setAutoFillBackground(true);
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sections = new QStackedWidget(this);
    layout->addWidget(m_sections, 1);
    m_chooserPanel = new HomeChooserPanel(this);
    // Open, it stands on the tabs: a message at the foot lies above it too.
    FootBar::Mark(*m_chooserPanel);
    layout->addWidget(m_chooserPanel, 0, Qt::AlignHCenter);
    // The tab row: the four section buttons with the plus button between
    // explore and the contests.
    auto* const tabBar = new QWidget(this);
    tabBar->setObjectName(QStringLiteral("HomeTabBar"));
    // A message at the window's foot lies above the tabs and Create.
    FootBar::Mark(*tabBar);
    tabBar->setAttribute(Qt::WA_StyledBackground);
    tabBar->setStyleSheet(QString::fromLatin1(TabBarStyle));
    auto* const tabs = new QHBoxLayout(tabBar);
    tabs->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(tabBar);

    auto* const group = new QButtonGroup(this);
    for (const Section& section : Sections) {
        const auto index = static_cast<size_t>(section.tab);
        if (section.tab == HomePageTab::Profile) {
            // The profile section: the sign-in page while nobody is signed
            // in, else the own profile, under the profile's header icons.
            auto* const profile = new QWidget(m_sections);
            auto* const rows = new QVBoxLayout(profile);
            rows->setContentsMargins(0, 0, 0, 0);
            ProfileTabIcons = new QWidget(profile);
            auto* const icons = new QHBoxLayout(ProfileTabIcons);
            icons->addStretch(1);
            auto* const settings = new QPushButton(Text("button_settings", "Settings"), ProfileTabIcons);
            icons->addWidget(settings);
            ThemeIcon::Dress(*settings, QStringLiteral("preferences-system"));
            connect(settings, &QPushButton::clicked, this, [this] {
                const QString type = QString::fromLatin1(SettingsPageType);
                if (get_Frame() && Platform::PageRegistry::IsRegistered(type))
                    get_Frame()->Navigate(type);
            });
            ProfileTabIcons->setVisible(false);
            rows->addWidget(ProfileTabIcons);
            ProfileGrid = new QStackedWidget(profile);
            LoginFrame = HostingFrame(LoginPageType, ProfileGrid);
            LoginFrame->setObjectName(QStringLiteral("LoginFrame"));
            m_frames[index] = HostingFrame(section.pageType, ProfileGrid);
            ProfileGrid->addWidget(LoginFrame);
            ProfileGrid->addWidget(m_frames[index]);
            rows->addWidget(ProfileGrid, 1);
            m_sections->addWidget(profile);
        } else {
            m_frames[index] = HostingFrame(section.pageType, m_sections);
            m_sections->addWidget(m_frames[index]);
        }
        auto* const button = new QRadioButton(Text(section.titleKey, section.title), tabBar);
        button->setObjectName(QString::fromLatin1(section.button));
        m_tabs[index] = button;
        ThemeIcon::Dress(*button, QString::fromLatin1(TabIcons[index]));
        group->addButton(button, static_cast<int>(section.tab));
        tabs->addWidget(button, 1, Qt::AlignCenter);
        connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
            if (checked)
                HeaderButtons_CHecked(button);
        });
        connect(button, &QAbstractButton::clicked, this, [this, button] { HeaderButtons_Clicked(button); });
        if (section.tab == HomePageTab::Explore) {
            // The plus button sits between explore and the contests.
            MainPlusBorder = new QPushButton(tabBar);
            MainPlusBorder->setObjectName(QStringLiteral("MainPlusBorder"));
            MainPlusBorder->setCheckable(true);
            MainPlusBorder->setMinimumSize(56, 40);
            MainPlusBorder->setToolTip(Text("gen_create", "Create"));
            tabs->addWidget(MainPlusBorder, 0, Qt::AlignCenter);
            connect(MainPlusBorder, &QPushButton::clicked, this, &HomePage::MainPlusBorder_Click);
            ShowPlusButtonFace();
        }
    }
    connect(m_chooserPanel->btnEdit, &QPushButton::clicked, this, &HomePage::btnEdit_Click);
    connect(m_chooserPanel->btnCollage, &QPushButton::clicked, this, &HomePage::btnCollage_Click);
    connect(m_chooserPanel->btnDraw, &QPushButton::clicked, this, &HomePage::btnDraw_Click);
    connect(m_chooserPanel->btnBack, &QPushButton::clicked, this, &HomePage::btnBack_Click);
    connect(m_chooserPanel->btnCollageGrid, &QPushButton::clicked, this, &HomePage::btnCollageGrid_Click);
    connect(m_chooserPanel->btnCollageFrame, &QPushButton::clicked, this, &HomePage::btnCollageFrame_Click);
    // Ctrl+O opens the photo chooser as the plus panel's Edit does, with the
    // panel open or not.
    auto* const openPhoto = new QShortcut(QKeySequence::Open, this);
    connect(openPhoto, &QShortcut::activated, this, &HomePage::btnEdit_Click);
    m_chooserPanel->btnEdit->setToolTip(ThemeIcon::ToolTip(m_chooserPanel->btnEdit->text(), QKeySequence::Open));
    NotificationsGrid = MakeNotificationsPanel();
}

void HomePage::ConnectClient()
{
    Merovant& client = Client();
    m_connections << connect(&client, &Merovant::OnLogOut, this, &HomePage::OnLogOut);
    m_onBoardingConnection = connect(&client, &Merovant::StartOnBoarding, this, &HomePage::Instance_StartOnBoarding);
    m_connections << m_onBoardingConnection;
    // The user signed in by an earlier run is read after the page has shown
    // (the key comes from the keyring), and the sign-in gate signs in without
    // the profile tab's sign-in page: the tab follows the client's state.
    m_subscribedClient = &client;
    m_signInToken = client.SubscribePropertyChanged([page = QPointer<HomePage>(this)](const QString& name) {
        if (name == QLatin1String("IsRegistered"))
            QMetaObject::invokeMethod(page, [page] { if (page) page->SignInStateChanged(); }, Qt::QueuedConnection);
    });
}

void HomePage::SignInStateChanged()
{
    if (m_active)
        StartOrStopBadgePoll();
    const bool signedIn = Client().IsRegistered();
    const bool showsProfile = ProfileGrid->currentWidget() == SectionFrame(HomePageTab::Profile);
    if (signedIn != showsProfile)
        InitProfile();
}

Platform::Frame* HomePage::SectionFrame(HomePageTab tab) const
{
    return tab == HomePageTab::None ? nullptr : m_frames[static_cast<size_t>(tab)];
}

QAbstractButton* HomePage::TabButton(HomePageTab tab) const
{
    return tab == HomePageTab::None ? nullptr : m_tabs[static_cast<size_t>(tab)];
}

IHomeSectionPage* HomePage::SectionPage(HomePageTab tab) const
{
    Platform::Frame* const frame = SectionFrame(tab);
    return frame ? dynamic_cast<IHomeSectionPage*>(frame->Content()) : nullptr;
}

void HomePage::set_IsProfileTabIconsVisibile(bool value)
{
    if (ProfileTabIcons)
        ProfileTabIcons->setVisible(value);
    if (m_isProfileTabIconsVisibile == value)
        return;
    m_isProfileTabIconsVisibile = value;
    emit IsProfileTabIconsVisibileChanged();
}

void HomePage::ShowSection(HomePageTab tab)
{
    if (tab != HomePageTab::None)
        SetRadioButtonsCheckmark(static_cast<int>(tab));
}

void HomePage::SetSection(HomePageTab)
{
    if (selectedTab != HomePageTab::None)
        LastSelectedTab() = selectedTab;
    switch (selectedTab) {
    case HomePageTab::MyNetwork:
        m_sections->setCurrentIndex(static_cast<int>(HomePageTab::MyNetwork));
        break;
    case HomePageTab::Explore:
        m_sections->setCurrentIndex(static_cast<int>(HomePageTab::Explore));
        if (explorePage)
            explorePage->ResetAds();
        break;
    case HomePageTab::Contest:
        m_sections->setCurrentIndex(static_cast<int>(HomePageTab::Contest));
        if (contestPage)
            contestPage->ResetAds();
        break;
    case HomePageTab::Profile:
        m_sections->setCurrentIndex(static_cast<int>(HomePageTab::Profile));
        break;
    case HomePageTab::None:
        break;
    }
    SetTitle();
}

void HomePage::SetTitle()
{
    if (selectedTab == HomePageTab::None)
        return;
    SetRadioButtonsCheckmark(static_cast<int>(selectedTab));
    set_IsProfileTabIconsVisibile(selectedTab == HomePageTab::Profile);
}

void HomePage::SetRadioButtonsCheckmark(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return;
    QAbstractButton* const button = m_tabs[static_cast<size_t>(index)];
    if (button->isChecked())
        return;
    button->setChecked(true);
    // No click follows a check made here, so none must be waited for: the
    // next tap on the tab is a re-tap.
    isNewTabChecked = false;
}

void HomePage::HeaderButtons_CHecked(QAbstractButton* sender)
{
    isNewTabChecked = true;
    const QString name = sender ? sender->objectName() : QString();
    for (const Section& section : Sections) {
        if (name != QLatin1String(section.button))
            continue;
        if (section.tab != selectedTab) {
            selectedTab = section.tab;
            SetSection(selectedTab);
            if (section.tab == HomePageTab::Contest)
                AnalyticsLogger::Instance().ContestOpen(QStringLiteral("tab_click"));
            CrashlyticsManager::Instance().AddToPageStack(QString::fromLatin1(section.historyName));
        }
        break;
    }
    SetTitle();
}

void HomePage::HeaderButtons_Clicked(QAbstractButton* sender)
{
    if (isNewTabChecked) {
        isNewTabChecked = false;
        return;
    }
    const QString name = sender ? sender->objectName() : QString();
    if (name == QLatin1String("MyNetworkBtn") && selectedTab == HomePageTab::MyNetwork) {
        if (myNetworkPage)
            myNetworkPage->Refresh();
    } else if (name == QLatin1String("ExploreBtn") && selectedTab == HomePageTab::Explore) {
        // A first tap brings the list to the top, a second one reloads it.
        if (IsScrollOnTop()) {
            if (explorePage)
                explorePage->Refresh();
        } else {
            explorePage->ScrollToTop();
        }
    } else if (name == QLatin1String("ContestBtn") && selectedTab == HomePageTab::Contest) {
        if (contestPage)
            contestPage->Refresh();
    } else if (name == QLatin1String("ProfileBtn") && selectedTab == HomePageTab::Profile) {
        if (Client().IsRegistered() && userProfilePage)
            userProfilePage->Refresh(true);
    }
}

bool HomePage::IsScrollOnTop() const
{
    return !explorePage || explorePage->IsScrollOnTop();
}

void HomePage::Instance_SelectionChanged(HomePageTab tab)
{
    // The feed and explore links leave the section as it is.
    if (tab != HomePageTab::Contest)
        return;
    selectedTab = HomePageTab::Contest;
    SetSection(selectedTab);
    AnalyticsLogger::Instance().ContestOpen(QStringLiteral("landing_page"));
}

void HomePage::InitMyNetwork()
{
    if (myNetworkPage)
        return;
    myNetworkPage = SectionPage(HomePageTab::MyNetwork);
    if (myNetworkPage)
        myNetworkPage->SetHomeHandlers({[this] { FireAndForget(Notification_Clicked()); }, {}, {}});
}

void HomePage::InitExplore()
{
    if (explorePage)
        return;
    explorePage = SectionPage(HomePageTab::Explore);
    if (explorePage) {
        explorePage->SetHomeHandlers({[this] { FireAndForget(Notification_Clicked()); },
                                      [this](std::shared_ptr<ShopItem> item) { OpenShopItem(std::move(item), false); },
                                      [this] { ListenEditorPipe(); }});
    }
}

void HomePage::InitContest()
{
    if (!contestPage)
        contestPage = SectionPage(HomePageTab::Contest);
}

void HomePage::InitProfile()
{
    const bool signedIn = Client().IsRegistered();
    Platform::Frame* const profileFrame = SectionFrame(HomePageTab::Profile);
    if (signedIn) {
        if (!userProfilePage)
            userProfilePage = dynamic_cast<IProfileSectionPage*>(profileFrame->Content());
        if (userProfilePage) {
            const std::shared_ptr<User>& user = Client().GetCurrentUser();
            userProfilePage->SetUser(user->id(), user->username());
            userProfilePage->Load();
            userProfilePage->Activat();
        }
    }
    ProfileGrid->setCurrentWidget(signedIn ? profileFrame : LoginFrame);
    if (!loginPopup) {
        loginPopup = dynamic_cast<ILoginSectionPage*>(LoginFrame->Content());
        if (loginPopup)
            loginPopup->SetLoginCompleted([this](const LoginStateEventArgs& e) { Login_Completed(e); });
    }
}

void HomePage::Login_Completed(const LoginStateEventArgs& e)
{
    LogLoginAnalytics(e);
    InitProfile();
    SetTitle();
    if (loginPopup)
        loginPopup->Reset();
}

void HomePage::LogLoginAnalytics(const LoginStateEventArgs& stateInfo)
{
    const QString provider = GetProviderForAnalytics(stateInfo.Provider).value_or(QString());
    if (stateInfo.LoginState == LoginStateEventArgs::State::Register)
        AnalyticsLogger::Instance().SignUp(QStringLiteral("in_app"), provider);
    else if (stateInfo.LoginState == LoginStateEventArgs::State::Login)
        AnalyticsLogger::Instance().Login(QStringLiteral("in_app"), provider);
}

void HomePage::GoBack(BackKeyPressedEventArgs& e)
{
    if (IsNotificationsPanelOpen()) {
        CloseNotifications_Clicked();
        e.Handled = true;
        return;
    }
    if (selectedTab == HomePageTab::Contest && contestPage && contestPage->IsLeaderboardVisible()) {
        contestPage->HideLeaderboard();
        e.Handled = true;
        return;
    }
    // The home page is the bottom of the navigation: back only ever leaves
    // the program, and only when the user says so.
    ExitAppPopup::Show(e, [](bool leave) {
        if (leave && AppModel::IsInitialized())
            emit AppModel::CurrentModel().ExitRequested();
    });
}

void HomePage::InitializePage(const Platform::NavigationEventArgs& e)
{
    CorePage::InitializePage(e);
    if (!IsFirst)
        return;
    IsFirst = false;
    HandleActivation(e.Parameter.toString());
}

void HomePage::LoadState(LoadStateEventArgs& e)
{
    // A home page restored after the system ended the run shows the section
    // it showed then.
    if (!e.PageState || !e.PageState->contains(QString::fromLatin1(KeptTab)))
        return;
    const int kept = e.PageState->value(QString::fromLatin1(KeptTab)).toInt();
    for (const HomePageTab tab : {HomePageTab::MyNetwork, HomePageTab::Explore, HomePageTab::Contest, HomePageTab::Profile})
        if (kept == static_cast<int>(tab))
            ShowSection(tab);
}

void HomePage::SaveState(SaveStateEventArgs& e)
{
    if (selectedTab != HomePageTab::None)
        e.PageState.insert(QString::fromLatin1(KeptTab), static_cast<int>(selectedTab));
}

void HomePage::OnActivate()
{
    CorePage::OnActivate();
    // After the navigation that activated the page has ended.
    QTimer::singleShot(0, this, &HomePage::StartOrStopBadgePoll);
    // The root page: the window shows no back button over it, but for its
    // notifications panel.
    m_active = true;
    ShowBackArrowForPanel();
    HomeRoutes::SetBaseFrame(get_Frame());
    // One navigation at most: the editor pipe, which also carries the tools'
    // results, goes first.
    const bool openedEditor = ListenEditorPipe();
    if (!openedEditor) {
        // Back without a picture (a chooser closed without a choice): a tool
        // a link asked for must not apply to a later opening of the editor.
        if (!EditorComponentPipe.IsEmpty())
            EditorComponentPipe.Clear();
        if (!ListenEffectsPipe() && !ListenAutoEditPipe() && !ListenDrawPipe())
            ListenCollageCategoryPipe();
    }
    InitProfile();
    InitContest();
    InitMyNetwork();
    InitExplore();
    FireAndForget(ShowWhatsNew());
    ListenPhotoUploadPipe();
}

void HomePage::OnDeactivate()
{
    m_active = false;
    // Every page and popup above the home page can be left by the window's
    // back button; a message leaves the page in use under it, and the strip
    // would lie over its top.
    const auto* const presenter = AppModel::CurrentModel().RootGridPresenter();
    const auto* const top = qobject_cast<const PopupControlAppModel*>(presenter ? presenter->TopElement() : nullptr);
    if (top && top->isMessage)
        return;
    Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
        Platform::Visibility::Visible);
}

void HomePage::StartOrStopBadgePoll()
{
    const auto manager = INotificationsBadgeManager::Current();
    if (!manager)
        return;
    if (Client().IsRegistered())
        manager->StartTimer(false);
    else
        manager->StopTimer();
}

void HomePage::StopBadgePoll()
{
    if (const auto manager = INotificationsBadgeManager::Current())
        manager->StopTimer();
}

} // namespace Quorbel
