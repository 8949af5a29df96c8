#include "shell/home/page/HomePage.h"

#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/WhatsNewControl.h"
#include "core/async/Delay.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/analytics/AnalyticsLogger.h"
#include "shell/app/CoreFrame.h"
#include "shell/home/links/HookManager.h"
#include "shell/home/page/WhatsNewCheck.h"
#include "shell/home/tiles/TileManager.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(QuorbelHome, "quorbel.home")

namespace Quorbel {

namespace {

QPointer<Platform::Frame>& StoredBaseFrame()
{
    static QPointer<Platform::Frame> frame;
    return frame;
}

std::function<void(const IO::Pipe<IO::WFile>&)>& Chooser()
{
    static std::function<void(const IO::Pipe<IO::WFile>&)> chooser;
    return chooser;
}

struct Section {
    HomePageTab tab;
    const char* title;
    // The community page the section hosts, opened by its registered name.
    const char* pageType;
};

constexpr std::array<Section, 4> Sections{{
    {HomePageTab::MyNetwork, "My Network", "MyNetworkPage"},
    {HomePageTab::Explore, "Explore", "ActionableExplorePage"},
    {HomePageTab::Contest, "Contests", "ContestsPage"},
    {HomePageTab::Profile, "Profile", "ProfilePageNew"},
}};

} // namespace

Platform::Frame* HomePage::BaseFrame()
{
    return StoredBaseFrame();
}

void HomePage::SetPictureChooser(std::function<void(const IO::Pipe<IO::WFile>&)> chooser)
{
    Chooser() = std::move(chooser);
}

void HomePage::RegisterPageType()
{
    Platform::PageRegistry::Register<HomePage>(QString::fromLatin1(PageType));
}

HomePage::HomePage()
{
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sections = new QStackedWidget(this);
    layout->addWidget(m_sections, 1);
    auto* const tabs = new QHBoxLayout;
    layout->addLayout(tabs);
    auto* const group = new QButtonGroup(this);
    for (const Section& section : Sections) {
        const auto index = static_cast<size_t>(section.tab);
        m_frames[index] = new CoreFrame(QString(), m_sections);
        m_sections->addWidget(m_frames[index]);
        m_tabs[index] = new QRadioButton(tr(section.title), this);
        group->addButton(m_tabs[index], static_cast<int>(section.tab));
        tabs->addWidget(m_tabs[index]);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { ShowSection(static_cast<HomePageTab>(id)); });

    HookManager& router = HookManager::Instance();
    m_routerConnections << connect(&router, &HookManager::SelectionChanged, this, &HomePage::ShowSection);
    m_routerConnections << connect(&router, &HookManager::OpenEditor, this, &HomePage::HookManager_OpenEditor);
    ShowSection(HomePageTab::Explore);
    // Nothing waits for the tile; it keeps its last content on a failure.
    TileManager::Instance().GetPhotoTiles();
}

HomePage::~HomePage() = default;

Platform::Frame* HomePage::SectionFrame(HomePageTab tab) const
{
    return tab == HomePageTab::None ? nullptr : m_frames[static_cast<size_t>(tab)];
}

QAbstractButton* HomePage::TabButton(HomePageTab tab) const
{
    return tab == HomePageTab::None ? nullptr : m_tabs[static_cast<size_t>(tab)];
}

void HomePage::ShowSection(HomePageTab tab)
{
    Platform::Frame* const frame = SectionFrame(tab);
    if (!frame)
        return;
    m_selectedTab = tab;
    m_tabs[static_cast<size_t>(tab)]->setChecked(true);
    m_sections->setCurrentWidget(frame);
    // A section whose page is not part of the program yet stays empty.
    const QString pageType = QString::fromLatin1(Sections[static_cast<size_t>(tab)].pageType);
    if (!frame->Content() && Platform::PageRegistry::IsRegistered(pageType))
        frame->Navigate(pageType);
}

void HomePage::HookManager_OpenEditor(const QString& component)
{
    if (!component.isEmpty()) {
        ToolItem tool;
        tool.name = component;
        tool.section = ToolsSection;
        EditorComponentPipe.Clear();
        EditorComponentPipe.Write(tool);
    }
    if (ListenEditorPipe())
        return;
    if (Chooser())
        Chooser()(OpenEditorPipe);
    else
        ChoosePicNew::ChooseSingleImage(OpenEditorPipe, false, true);
}

bool HomePage::ListenEditorPipe()
{
    Platform::Frame* const frame = get_Frame();
    for (const IO::Pipe<IO::WFile>* pipe : {&OpenWithQuorbelEditorPipe, &OpenEditorPipe}) {
        if (pipe->IsEmpty())
            continue;
        if (!frame || !Platform::PageRegistry::IsRegistered(EditorPageType)) {
            qCWarning(QuorbelHome) << "no editor to open the waiting picture in";
            return false;
        }
        AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
        frame->Navigate(EditorPageType, QVariantMap{{QStringLiteral("DestinationImagePipe"), pipe->Name()},
                                                    {QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()}});
        return true;
    }
    return false;
}

void HomePage::InitializePage(const Platform::NavigationEventArgs& e)
{
    CorePage::InitializePage(e);
    if (!IsFirst)
        return;
    IsFirst = false;
    HandleActivation(e.Parameter.toString());
}

void HomePage::HandleActivation(const QString& argument)
{
    if (argument.startsWith(HookManager::Scheme)) {
        FollowLaunchLink(argument);
    } else if (!argument.isEmpty() && QFileInfo(argument).isFile()) {
        SendFileToEditor(argument);
        if (IsActivated())
            ListenEditorPipe();
    }
}

void HomePage::OnActivate()
{
    CorePage::OnActivate();
    StoredBaseFrame() = get_Frame();
    if (ListenEditorPipe())
        return;
    // Back without a picture (a chooser closed without a choice): a tool a
    // link asked for must not apply to a later opening of the editor.
    if (!EditorComponentPipe.IsEmpty())
        EditorComponentPipe.Clear();
    ShowWhatsNew();
}

QCoro::Task<void> HomePage::ShowWhatsNew()
{
    const QPointer<HomePage> self(this);
    auto asking = WhatsNewCheck::ForThisRun().NewEntries();
    WhatsNewCheck::Entries entries = co_await asking;
    if (!self || entries.isEmpty())
        co_return;
    // The popup goes onto the root grid, which owns it until it closes.
    auto* const popup = new WhatsNewControl;
    popup->homeFrame = get_Frame();
    popup->SetWhatsNewDataModel(std::move(entries));
    popup->setMaximumSize(400, 650);
    popup->setContentsMargins(12, 12, 12, 12);
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
}

void HomePage::SendFileToEditor(const QString& path)
{
    OpenWithQuorbelEditorPipe.Clear();
    OpenWithQuorbelEditorPipe.Write(IO::WFile(path));
}

QCoro::Task<void> HomePage::FollowLaunchLink(QString link)
{
    const QPointer<HomePage> self(this);
    auto waiting = Delay(std::chrono::milliseconds(LaunchLinkDelayMs));
    co_await waiting;
    if (!self)
        co_return;
    // A launcher's command line cannot carry "&", so links come with "^".
    link.replace(u'^', u'&');
    auto following = HookManager::Instance().NavigateAsync(get_Frame(), link, nullptr, QString(), nullptr, {});
    co_await following;
}

} // namespace Quorbel
