#include "api/records/editor/ToolItem.h"
#include "navigation/links/HookManager.h"
#include "home/tests/HomePageFixture.h"
#include "home/page/HomeChooserPanel.h"
#include "home/share/ShareWindow.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/MessageQueue.h"
#include "shell/popups/PopupControlAppModel.h"
#include "core/files/StorageFolders.h"
#include "shell/window/SuspensionManager.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QElapsedTimer>
#include <QPointer>

namespace Quorbel {
namespace {

const IO::Pipe<ToolItem> ToolPipe(QStringLiteral("EditorComponentPipe"));

using HomePageTest = Testing::HomePageFixture;

// The one share window open; null when there is none or several.
ShareWindow* SoleShareWindow()
{
    QList<ShareWindow*> windows;
    for (QWidget* const widget : QApplication::topLevelWidgets())
        if (auto* const window = qobject_cast<ShareWindow*>(widget))
            windows << window;
    return windows.size() == 1 ? windows.first() : nullptr;
}

TEST_F(HomePageTest, APictureTheProgramIsOpenedWithGoesToTheEditorOnce)
{
    Launch({ActivationKind::File, picture});
    ASSERT_TRUE(Testing::PumpUntil([] { return Root()->CurrentSourcePageType() == HomePage::EditorPageType; }));
    const QVariantMap parameters = Root()->CurrentParameter().toMap();
    EXPECT_EQ(parameters.value("DestinationImagePipe"), HomePage::OpenWithQuorbelEditorPipe.Name());
    EXPECT_EQ(Root()->BackStackDepth(), 1);
    ASSERT_TRUE(HomePage::OpenWithQuorbelEditorPipe.Any());
    EXPECT_EQ(HomePage::OpenWithQuorbelEditorPipe.Read().FileFullPath(), picture);
}

// A picture that is not there is said at the window's foot, over the page
// but above its tabs and the create panel open on them: Create, the tabs and
// the panel's buttons stay in sight and in reach.
TEST_F(HomePageTest, TheWordsOfAPictureNotThereLieAboveTheTabsAndCreate)
{
    const QString missing = QDir(Testing::CurrentQuorbelHome()).filePath(
        QStringLiteral("a-photo-with-a-rather-long-name-from-the-holidays.png"));
    Launch({ActivationKind::File, missing});
    QWidget* const window = AppModel::CurrentModel().Window();
    window->resize(1280, 800);
    auto* const home = qobject_cast<HomePage*>(Root()->Content());
    ASSERT_TRUE(home);
    QPointer<MessagePopup> said;
    ASSERT_TRUE(Testing::PumpUntil([&] { return (said = MessageQueue::ShownLasting()) && said->isVisible(); }));
    EXPECT_TRUE(said->Text().startsWith(QFileInfo(missing).fileName())) << said->Text().toStdString();
    const auto inWindow = [window](const QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint()), widget->size());
    };
    QWidget* const tabs = home->MainPlusBorder->parentWidget();
    EXPECT_TRUE(Testing::PumpUntil([&] { return inWindow(said->Content()).bottom() < inWindow(tabs).top(); }))
        << "the message reaches " << inWindow(said->Content()).bottom() << ", the tabs start at "
        << inWindow(tabs).top();
    EXPECT_FALSE(inWindow(said->Content()).intersects(inWindow(home->MainPlusBorder)));
    // Create opens its panel over the tabs beside the message, which rises
    // above the panel's buttons.
    home->MainPlusBorder->click();
    QWidget* const panel = home->ChooserPanel();
    ASSERT_TRUE(Testing::PumpUntil([&] { return panel->isVisible(); }));
    EXPECT_TRUE(Testing::PumpUntil([&] { return inWindow(said->Content()).bottom() < inWindow(panel).top(); }))
        << "the message reaches " << inWindow(said->Content()).bottom() << ", the panel starts at "
        << inWindow(panel).top();
    home->MainPlusBorder->click();
    EXPECT_TRUE(Testing::PumpUntil([&] {
        return !panel->isVisible() && inWindow(said->Content()).bottom() == inWindow(tabs).top() - 1;
    })) << "closed, the message comes down to the tabs again";
    said->Close();
    EXPECT_TRUE(Testing::PumpUntil([&] { return said.isNull(); }));
}

TEST_F(HomePageTest, ALaunchLinkReachesTheRouterASecondLaterWithItsCaretsReadAsAmpersands)
{
    QStringList tools;
    QElapsedTimer clock;
    // Ends the connection however the test ends: the router outlives it.
    const QObject listening;
    const auto connection = QObject::connect(&HookManager::Instance(), &HookManager::OpenEditor, &listening,
                                             [&](const QString& tool) { tools << QStringLiteral("%1 after %2").arg(tool).arg(clock.elapsed() >= 1000); });
    clock.start();
    Launch({ActivationKind::Protocol, QStringLiteral("quorbel://editor?tool=Crop^b=2")});
    ASSERT_TRUE(Testing::PumpUntil([&] { return !tools.isEmpty(); }, std::chrono::seconds(3)));
    QObject::disconnect(connection);
    EXPECT_EQ(tools, QStringList{"Crop after 1"});
    // No picture came with the link: the tool waits and the user picks one.
    EXPECT_EQ(chosen, QStringList{HomePage::OpenEditorPipe.Name()});
    ASSERT_TRUE(ToolPipe.Any());
    const ToolItem tool = ToolPipe.Read();
    EXPECT_EQ(tool.name, QStringLiteral("Crop"));
    EXPECT_EQ(tool.section, QStringLiteral("Tools"));
}

TEST_F(HomePageTest, AToolAskedForIsDroppedWhenTheChooserClosesWithoutAPicture)
{
    Launch({ActivationKind::Launch, {}});
    auto* const home = qobject_cast<HomePage*>(Root()->Content());
    ASSERT_TRUE(home);
    QPointer<PopupControlAppModel> chooser;
    HomePage::SetPictureChooser([&chooser](const IO::PipeBase&, bool) {
        chooser = new PopupControlAppModel;
        chooser->ShowOnRoot();
    });
    home->HookManager_OpenEditor(QStringLiteral("Crop"));
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(Testing::PumpUntil([home] { return !home->IsActivated(); }));
    EXPECT_TRUE(ToolPipe.Any()) << "the tool waits while the chooser is open";

    chooser->Close();
    ASSERT_TRUE(Testing::PumpUntil([home] { return home->IsActivated(); }));
    EXPECT_TRUE(ToolPipe.IsEmpty());
    EXPECT_NE(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
}

TEST_F(HomePageTest, TheTabsAndTheRouterPickTheSection)
{
    Launch({ActivationKind::Launch, {}});
    auto* const home = qobject_cast<HomePage*>(Root()->Content());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Explore);
    home->TabButton(HomePageTab::Profile)->click();
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Profile);
    auto following = HookManager::Instance().NavigateAsync(Root(), "quorbel://challenges", nullptr, {}, nullptr, {});
    Testing::Settle(following);
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Contest);
    EXPECT_TRUE(home->TabButton(HomePageTab::Contest)->isChecked());
    EXPECT_EQ(HomePage::BaseFrame(), Root());
    // Building the page started the tile update.
    EXPECT_TRUE(Testing::PumpUntil([this] { return service.RequestCount("/photos/show/pp_card_selected.json") == 1; }));

    // A picture a chooser left for the editor opens it with the tool asked for.
    HomePage::OpenEditorPipe.Write(IO::WFile(picture));
    home->HookManager_OpenEditor(QStringLiteral("Blur"));
    EXPECT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    EXPECT_EQ(Root()->CurrentParameter().toMap().value("DestinationImagePipe"), HomePage::OpenEditorPipe.Name());
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(ToolPipe.Read().name, QStringLiteral("Blur"));
}

TEST_F(HomePageTest, ASecondStartHandsItsPictureOrShareToTheRunningProgram)
{
    Launch({ActivationKind::Launch, {}});
    ASSERT_TRUE(qobject_cast<HomePage*>(Root()->Content()));
    EXPECT_EQ(IActionLinkRouter::Current(), &HookManager::Instance());
    app->OnActivated({ActivationKind::File, picture});
    EXPECT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    EXPECT_EQ(Root()->CurrentParameter().toMap().value("DestinationImagePipe"),
              HomePage::OpenWithQuorbelEditorPipe.Name());
    const QString navigation = Root()->GetNavigationState();

    // The share opens in a window of its own; the main window keeps its page,
    // and the saved navigation never names the share page.
    app->OnActivated({ActivationKind::Share, picture});
    const QPointer<ShareWindow> window = SoleShareWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->accessibleName(), AppResources::gen_share_to_quorbel());
    EXPECT_EQ(window->ContentFrame()->CurrentSourcePageType(),
              QString::fromLatin1(ShareTargetActivationPage::PageType));
    EXPECT_EQ(window->ContentFrame()->CurrentParameter().toString(), picture);
    EXPECT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    EXPECT_EQ(Root()->GetNavigationState(), navigation);

    // Its Close ends the share: the window and its page go, the main window
    // still shows the editor.
    const QPointer<ShareTargetActivationPage> page = window->Page();
    ASSERT_TRUE(page);
    page->closeButton->click();
    EXPECT_TRUE(Testing::PumpUntil([&] { return !window && !page; }));
    EXPECT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    IActionLinkRouter::SetCurrent(nullptr);
}

// A second share opens a step aside from the first, so that both show,
// and stays inside the screen.
TEST_F(HomePageTest, ASecondShareWindowOpensWhereTheFirstStillShows)
{
    Launch({ActivationKind::Launch, {}});
    app->OnActivated({ActivationKind::Share, picture});
    app->OnActivated({ActivationKind::Share, picture});
    QList<QPointer<ShareWindow>> windows;
    for (QWidget* const widget : QApplication::topLevelWidgets())
        if (auto* const window = qobject_cast<ShareWindow*>(widget))
            windows << window;
    ASSERT_EQ(windows.size(), 2);
    const QRect first = windows[0]->geometry();
    const QRect second = windows[1]->geometry();
    EXPECT_GE((first.topLeft() - second.topLeft()).manhattanLength(), 32) << first.x() << "," << first.y();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(first) && screen.contains(second));
    for (const QPointer<ShareWindow>& window : windows)
        if (window)
            window->close();
    EXPECT_TRUE(Testing::PumpUntil([&] { return !windows[0] && !windows[1]; }));
    IActionLinkRouter::SetCurrent(nullptr);
}

// A start to share shows the share window alone and leaves the last session
// as it was saved: its end saves nothing over it, and a plain start handed
// over later launches the main window as a start does.
TEST_F(HomePageTest, AShareStartOpensTheShareWindowAloneAndKeepsTheLastSession)
{
    const QString session = SuspensionManager::SessionStateFilePath();
    QDir().mkpath(QFileInfo(session).path());
    const QByteArray saved = "the session of the run before";
    {
        QFile file(session);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved);
    }
    app = std::make_unique<App>();
    HomeSetup::Connect(*app);
    HomeSetup::Launch(*app, {ActivationKind::Share, picture});
    const QPointer<ShareWindow> window = SoleShareWindow();
    ASSERT_TRUE(window);
    ShareTargetActivationPage* const page = window->Page();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Testing::PumpUntil([page] { return !page->loginSection->isHidden(); }));
    EXPECT_TRUE(page->FileToShare());
    EXPECT_FALSE(app->IsLaunched());
    EXPECT_FALSE(app->Window()->isVisible());
    EXPECT_EQ(Root(), nullptr);

    app->SaveSession(false);
    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    file.close();
    EXPECT_FALSE(QFile::exists(
        QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QString::fromLatin1(App::RunEndFileName))));

    app->OnActivated({ActivationKind::Launch, {}});
    EXPECT_TRUE(app->IsLaunched());
    EXPECT_TRUE(app->Window()->isVisible());
    ASSERT_TRUE(Root());
    EXPECT_TRUE(qobject_cast<HomePage*>(Root()->Content()));
    EXPECT_TRUE(window) << "the share goes on beside the main window";
    window->close();
    Testing::PumpUntil([&] { return !window; });
    IActionLinkRouter::SetCurrent(nullptr);
}

} // namespace
} // namespace Quorbel
