#pragma once

#include "api/records/ToolItem.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "shell/home/links/HomePageTab.h"
#include "shell/pages/CorePage.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>

class QAbstractButton;
class QStackedWidget;

namespace Quorbel {

// The first page of the root frame and the page every tool returns to: four
// sections (the feed, explore, contests, the user's profile), each a frame
// hosting its community page, picked by a row of tab buttons. Pictures reach
// the editor through its pipes: a file the program was opened with, a
// picture a chooser or tool left in "open edior Pipe", or a photo an action
// link loaded; a link given at launch goes to the router a second later.
class HomePage final : public CorePage {
    Q_OBJECT

public:
    static constexpr const char* PageType = "HomePage";
    static constexpr int LaunchLinkDelayMs = 1000;
    static inline const QString EditorPageType = QStringLiteral("Editor");
    static inline const QString ToolsSection = QStringLiteral("Tools");

    static inline const IO::Pipe<IO::WFile> OpenEditorPipe{QStringLiteral("open edior Pipe")};
    static inline const IO::Pipe<IO::WFile> OpenWithQuorbelEditorPipe{QStringLiteral("open with quorbel edior Pipe")};
    const IO::Pipe<ToolItem> EditorComponentPipe{QStringLiteral("EditorComponentPipe")};

    // The frame that shows the home page; the pages inside its sections open
    // their pages there.
    static Platform::Frame* BaseFrame();

    // Asks the user for a picture for the editor; the photo-source popup
    // unless replaced.
    static void SetPictureChooser(std::function<void(const IO::Pipe<IO::WFile>&)> chooser);

    static void RegisterPageType();

    HomePage();
    ~HomePage() override;

    HomePageTab SelectedTab() const { return m_selectedTab; }
    void ShowSection(HomePageTab tab);
    Platform::Frame* SectionFrame(HomePageTab tab) const;
    QAbstractButton* TabButton(HomePageTab tab) const;

    // The router's editor request: the named tool goes to the editor, with
    // the picture waiting for it or one the user picks now.
    void HookManager_OpenEditor(const QString& component);
    // Opens the editor with a picture that waits in one of the editor pipes;
    // answers whether it did. One navigation at most.
    bool ListenEditorPipe();
    // A picture path or a "quorbel://" link the program was started with or
    // handed by a second start: the picture opens in the editor, the link
    // goes to the router a second later (with "^" read as "&").
    void HandleActivation(const QString& argument);

protected:
    void InitializePage(const Platform::NavigationEventArgs& e) override;
    void OnActivate() override;

private:
    QCoro::Task<void> FollowLaunchLink(QString link);
    // The announcements not offered before, once per run.
    QCoro::Task<void> ShowWhatsNew();
    void SendFileToEditor(const QString& path);

    bool IsFirst = true;
    HomePageTab m_selectedTab = HomePageTab::None;
    QStackedWidget* m_sections;
    std::array<Platform::Frame*, 4> m_frames{};
    std::array<QAbstractButton*, 4> m_tabs{};
    QList<QMetaObject::Connection> m_routerConnections;
};

} // namespace Quorbel
