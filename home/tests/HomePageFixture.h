#pragma once

#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeSignIn.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "home/page/HomePage.h"
#include "home/page/HomeSetup.h"
#include "home/share/ShareTargetActivationPage.h"
#include "home/tests/HomeTestDoubles.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// Lets queued work and settled tasks run.
inline void PumpShortly()
{
    // The condition never holds, so the event loop runs for the whole 50 ms.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
}

// A back request as the window sends it; answers whether someone took it.
inline bool SendBackKey()
{
    BackKeyPressedEventArgs e;
    AppModel::CurrentModel().SendGoBackKey(nullptr, e);
    PumpShortly();
    // Read only after the pump, so a handler that marks the request during those 50 ms still
    // counts.
    return e.Handled;
}

// The program's start against the local service, with stand-ins for the
// pages the home page hosts and opens and for its services.
class HomePageFixture : public testing::Test {
public:
    // Null until a main window has been launched; a start to share leaves it null too.
    static Platform::Frame* Root() { return AppModel::CurrentModel().RootFrame(); }

protected:
    static inline const QStringList ToolPages{"Editor", "Effect", "AutoEditPage", "DrawPage", "FindFriendsPage",
                                              "DrawOnImagePage", "EditionDetailsChooser", "CollageEditor"};

    void SetUp() override
    {
        HomeSetup::RegisterPages();
        for (const QString& type : ToolPages)
            Platform::PageRegistry::Register<RecordingPage>(type);
        for (const char* type : {"MyNetworkPage", "ActionableExplorePage", "ContestsPage"})
            Platform::PageRegistry::Register<FakeSectionPage>(QString::fromLatin1(type));
        Platform::PageRegistry::Register<FakeProfilePage>(QStringLiteral("ProfilePageNew"));
        Platform::PageRegistry::Register<FakeLoginPage>(QStringLiteral("LoginPage"));
        Platform::PageRegistry::Register<FakeNotificationsPage>(QStringLiteral("NotificationsPage"));
        // Requests go to the local service only.
        RequestSettings request;
        request.DefaultBaseAddress = service.BaseUrl();
        RequestSettings::SetCurrent(request);
        FakeSignIn::AddRoutes(service);
        client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        client->Install();
        ShareTargetActivationPage::SetClient(client);
        HomePage::SetClient(client);
        INotificationsBadgeManager::SetCurrent(badges);
        INotificationsController::SetCurrent(notifications);
        IShopItemPopup::SetFactory(&FakeShopItemPopup::Make);
        // Notes the request and opens nothing, so a test that wants a picture must write it to the
        // pipe itself. Asking for several pictures on CollageCategoryPipe is noted as
        // "CollageCategoryPipe (several)". The lambda holds this fixture, so TearDown has to
        // replace it.
        HomePage::SetPictureChooser([this](const IO::PipeBase& pipe, bool multiple) {
            chosen << QStringLiteral("%1%2").arg(pipe.Name(), multiple ? QStringLiteral(" (several)") : QString());
        });
        // A real file, because some tests decode it; PNG loses nothing, so the decoded pictures
        // can be compared exactly.
        picture = QDir(CurrentQuorbelHome()).filePath(QStringLiteral("opened.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture, "PNG"));
    }

    void TearDown() override
    {
        // The app goes first, while the client and services its pages were given are still set.
        app.reset();
        // The list is static: popups left in it would show up in the next test.
        qDeleteAll(FakeShopItemPopup::made);
        FakeShopItemPopup::made.clear();
        IShopItemPopup::SetFactory({});
        INotificationsBadgeManager::SetCurrent(nullptr);
        INotificationsController::SetCurrent(nullptr);
        ShareTargetActivationPage::SetClient(nullptr);
        HomePage::SetClient(nullptr);
        IRequestSession::SetCurrent(nullptr);
        RequestSettings::SetCurrent(RequestSettings{});
        HomePage::SetPictureChooser({});
        // A pipe is found by its name alone, so a value left unread would open a page in a later
        // test. The untyped pipe clears a value of whatever type.
        for (const QString& name : {HomePage::OpenEditorPipe.Name(), HomePage::OpenWithQuorbelEditorPipe.Name(),
                                   HomePage::OpenDrawPipe.Name(), HomePage::OpenEffectsPipe.Name(),
                                   HomePage::OpenAutoEditPipe.Name(), HomePage::UploadPhotoPipe.Name(),
                                   QStringLiteral("EditorComponentPipe"), QStringLiteral("CollageCategoryPipe")})
            IO::Pipe<>(name).Clear();
    }


    // Connect comes before Launch, as in the program's start. The wait ends once the root frame
    // has content, which does not yet mean that the page is active.
    void Launch(const ActivationRequest& request)
    {
        app = std::make_unique<App>();
        HomeSetup::Connect(*app);
        HomeSetup::Launch(*app, request);
        PumpUntil([] { return Root() && Root()->Content(); });
    }

    // The home page of a plain launch.
    HomePage* LaunchHome()
    {
        Launch({ActivationKind::Launch, {}});
        auto* const home = qobject_cast<HomePage*>(Root()->Content());
        // Waits for the first activation to pass, so that a value written afterwards is read by
        // the activation the test causes. If the content is no home page, the wait runs out and
        // the caller gets null.
        PumpUntil([home] { return home && home->IsActivated(); });
        return home;
    }

    void SignIn()
    {
        const auto outcome = Settle(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
        // A failed ASSERT leaves only this method; the test itself goes on.
        ASSERT_TRUE(client->IsRegistered());
    }

    static FakeSectionPage* Section(HomePage* home, HomePageTab tab)
    {
        // Null when the tab shows a page of another type.
        return dynamic_cast<FakeSectionPage*>(home->SectionFrame(tab)->Content());
    }

    FakeCommunityService service;
    std::shared_ptr<Merovant> client;
    std::shared_ptr<FakeBadgeManager> badges = std::make_shared<FakeBadgeManager>();
    std::shared_ptr<FakeNotificationsController> notifications = std::make_shared<FakeNotificationsController>();
    std::unique_ptr<App> app;
    QString picture;
    QStringList chosen;
};

} // namespace Quorbel::Testing
