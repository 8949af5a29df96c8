#include "social/feed/MyNetworkPage.h"

#include "api/lists/InternetAccess.h"
#include "api/tests/client/ClientFixture.h"
#include "api/tests/support/FakeFeed.h"
#include "api/users/MyNetworkItem.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/network/NetworkErrorControl.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/app/ShellTestApp.h"
#include "social/feed/MyNetworkDataModel.h"
#include "social/photos/PhotoTileList.h"

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using Type = MyNetworkDataModel::AnswerType;

// Where the chips send their links.
class RecordingRouter final : public IActionLinkRouter {
public:
    void Navigate(QWidget*, const QString& actionLink, const QString&, QObject*) override { links << actionLink; }
    QStringList links;
};

// The feed on the real shell against the fake's feeds and accounts; the
// signed-in account follows three hashtags.
class MyNetworkPageTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        FakeFeed::AddRoutes(service);
        service.Route("POST", QStringLiteral("/users/signin.json"), [](const FakeRequest&) {
            nlohmann::json user = FakeSignIn::AccountUser();
            user["tags"] = {"sunset", "a b&c", "dogs"};
            return FakeAnswer::Json(user);
        });
        Merovant::SetConnectivityProbe([] { return true; });
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
        launched = std::make_unique<LaunchedApp>();
        client = NewClient();
        MyNetworkPage::SetClient(client);
        MyNetworkPage::RegisterPageType();
        IActionLinkRouter::SetCurrent(&router);
    }

    void TearDown() override
    {
        delete frame;
        IActionLinkRouter::SetCurrent(nullptr);
        MyNetworkPage::SetClient(nullptr);
        Network::DataModel::InternetAccess::SetProbe(nullptr);
        Merovant::SetConnectivityProbe({});
        launched.reset();
        ClientFixture::TearDown();
    }

    MyNetworkPage* Open()
    {
        frame = new PopupFrame;
        frame->ShowOnRoot();
        EXPECT_TRUE(frame->Navigate(MyNetworkPage::PageType));
        return qobject_cast<MyNetworkPage*>(frame->Content());
    }

    void SignIn()
    {
        const LoginStateEventArgs result =
            Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
        client->LoginCompleted(result);
    }

    // Waits for the feed's first page.
    static bool Shown(const MyNetworkPage& page)
    {
        return PumpShellUntil([&] {
            return page.Feed() && !page.Feed()->IsLoadRunning() && page.Feed()->rowCount() > 0;
        }, 4000);
    }

    // The first pages asked of a feed (the list asks for more by itself
    // while it has room).
    int FirstPages(const QString& path) const
    {
        int count = 0;
        for (const FakeRequest& request : service.RequestsTo(path))
            count += request.QueryValue("offset") == "0";
        return count;
    }

    QStringList ChipTexts(const MyNetworkPage& page) const
    {
        QStringList texts;
        for (const QPushButton* chip : page.hashtagGridView->findChildren<QPushButton*>())
            texts << chip->text();
        texts.sort();
        return texts;
    }

    RecordingRouter router;
    std::unique_ptr<LaunchedApp> launched;
    std::shared_ptr<Merovant> client;
    QPointer<PopupFrame> frame;
};

TEST_F(MyNetworkPageTest, TheFeedFollowsTheSignInState)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    // Signed out: the public tag's photos, without chips.
    EXPECT_EQ(page->Feed()->Type(), Type::PhotoList);
    ASSERT_EQ(FirstPages(FakeFeed::SearchPath), 1);
    const FakeRequest search = service.RequestsTo(FakeFeed::SearchPath).first();
    EXPECT_EQ(search.QueryValue("mature"), "0");
    EXPECT_EQ(search.QueryValue("tag"), client->MyNetworkTag());
    EXPECT_FALSE(client->MyNetworkTag().isEmpty());
    EXPECT_EQ(search.QueryValue("limit"), "5");
    EXPECT_EQ(search.QueryValue("offset"), "0");
    EXPECT_TRUE(page->MynetworkHeader->isVisible());
    EXPECT_FALSE(page->hashtagGridView->isVisible());
    EXPECT_EQ(page->MyNetworkGridView->model(), page->Feed());

    // Signing in rebuilds the feed on the followed network.
    SignIn();
    ASSERT_TRUE(Shown(*page));
    EXPECT_EQ(page->Feed()->Type(), Type::NetworkCards);
    ASSERT_EQ(FirstPages(FakeFeed::NetworkPath), 1);
    const FakeRequest network = service.RequestsTo(FakeFeed::NetworkPath).first();
    EXPECT_TRUE(network.RawTarget.startsWith("/users/network.json?order=relevant&sticker_support=1&"))
        << network.RawTarget.constData();
    EXPECT_EQ(network.QueryValue("limit"), "5");
    EXPECT_EQ(network.QueryValue("offset"), "0");
    EXPECT_FALSE(page->MynetworkHeader->isVisible());
    ASSERT_FALSE(page->Feed()->HeaderCards().isEmpty());
    EXPECT_EQ(page->Feed()->HeaderCards().first()->id, "stickers-0");

    // Signing out goes back to the public tag, the invitation shown again.
    ASSERT_TRUE(Run(client->Logout()));
    ASSERT_TRUE(Shown(*page));
    EXPECT_EQ(page->Feed()->Type(), Type::PhotoList);
    EXPECT_EQ(FirstPages(FakeFeed::SearchPath), 2);
    EXPECT_TRUE(page->MynetworkHeader->isVisible());
    EXPECT_TRUE(page->Chips().isEmpty());
    EXPECT_FALSE(page->hashtagGridView->isVisible());
}

TEST_F(MyNetworkPageTest, ChipsShowTheFollowedTagsAndHandTheirLinkToTheRouter)
{
    SignIn();
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    ASSERT_TRUE(page->hashtagGridView->isVisible());
    EXPECT_EQ(ChipTexts(*page), (QStringList{"#a b&c", "#dogs", "#sunset"}));
    QPushButton* chip = nullptr;
    for (QPushButton* button : page->hashtagGridView->findChildren<QPushButton*>())
        if (button->text() == "#a b&c")
            chip = button;
    ASSERT_TRUE(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(router.links, QStringList{"quorbel://photos?tag=a%20b%26c"});
}

TEST_F(MyNetworkPageTest, AnEmptyFeedShowsItsOwnEmptyState)
{
    service.Route("GET", FakeFeed::SearchPath,
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}, {"response", {}}}); });
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->GridEmptyState->isVisible(); }, 4000));
    EXPECT_EQ(page->Feed()->rowCount(), 0);
    EXPECT_FALSE(page->NetworkError->isVisible());
}

TEST_F(MyNetworkPageTest, AnUnreachableServiceShowsTheErrorBarAndItsRetryLoadsTheFeed)
{
    service.Route("GET", FakeFeed::SearchPath, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->NetworkError->isVisible(); }, 4000));
    EXPECT_FALSE(page->GridEmptyState->isVisible()) << "an error is not an empty feed";
    EXPECT_TRUE(page->NetworkError->RetryButton->isVisible());
    EXPECT_TRUE(page->MyNetworkGridView->isVisible());

    FakeFeed::AddRoutes(service);
    QTest::mouseClick(page->NetworkError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(Shown(*page));
    EXPECT_FALSE(page->NetworkError->isVisible());
}

TEST_F(MyNetworkPageTest, TwoQuickRefreshesSendOneRequest)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    const int before = FirstPages(FakeFeed::SearchPath);
    page->Refresh();
    page->Refresh();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->Feed()->IsLoadRunning(); }, 4000));
    PumpShell(200);
    EXPECT_EQ(FirstPages(FakeFeed::SearchPath), before + 1);
}

} // namespace
} // namespace Quorbel
