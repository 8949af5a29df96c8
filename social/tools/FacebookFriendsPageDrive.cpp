// The Facebook friends page on a real screen, for
// tests/drive/facebook-friends.sh: the friends come from the local stand-in
// of the Graph with a token in memory (a desktop under test has no keyring to
// keep a real sign-in), and are looked up in the community fake program
// (QUORBEL_API_BASE), which knows fb-1, fb-2 and fb-3.
//
//   QUORBEL_HOME=DIR QUORBEL_API_BASE=... quorbel_facebook_friends_drive
#include "api/outside/FbSessionManager.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeGraph.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/async/FireAndForget.h"
#include "editor/tests/support/DriveProgram.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/popups/PopupFrame.h"
#include "social/people/FacebookFriendsPage.h"
#include "social/profile/ProfilePageNew.h"

#include <QApplication>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-facebook-friends-drive", QUORBEL_SOURCE_ASSETS, 1,
                                    "usage: QUORBEL_HOME=DIR QUORBEL_API_BASE=ADDRESS quorbel_facebook_friends_drive\n"))
        return 2;
    // Five friends over two pages; fb-9 and fb-7 have no account here.
    Testing::FakeGraph graph;
    graph.FriendPages = {nlohmann::json{{"data", {{{"id", "fb-1"}}, {{"id", "fb-9"}}, {{"id", "fb-2"}}}}},
                         nlohmann::json{{"data", {{{"id", "fb-7"}}, {{"id", "fb-3"}}}}}};
    const auto tokens = std::make_shared<KeyringOutsideTokens>(std::make_shared<InMemoryKeyring>());
    FireAndForget(tokens->StoreTokenAsync(OutsideAccount::Facebook, QStringLiteral("drive-token")));
    FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(tokens));
    FacebookFriendsPage::RegisterPageType();
    ProfilePageNew::RegisterPageType();
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    // After the launch, whose client made itself the session: the community
    // requests go to the fake program, the Graph's to the stand-in.
    auto session = std::make_shared<Testing::FakeRequestSession>();
    session->BaseAddress = QUrl(qEnvironmentVariable("QUORBEL_API_BASE"));
    session->ServiceAddresses.SetBaseAddress(OutsideService::Facebook, graph.Service.BaseUrl());
    const auto installed = Testing::FakeRequestSession::Install(session, 10000);
    PopupFrame* const frame = PopupFrame::CreatePopFrame();
    frame->Navigate(QString::fromLatin1(FacebookFriendsPage::PageType));
    return app.exec();
}
