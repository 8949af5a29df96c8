#include "social/notifications/NotificationsPage.h"

#include "api/records/community/NotificationItem.h"
#include "api/tests/support/FakeNotifications.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/network/NetworkErrorControl.h"
#include "home/tests/HomePageFixture.h"
#include "foundation/settings/LocalStorageManager.h"
#include "social/outside/BusyRing.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsDataModel.h"
#include "social/notifications/NotificationRowDelegate.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "api/records/community/Photo.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace Quorbel {
namespace {

using Testing::FakeNotifications;
using Testing::PumpUntil;

// The real pane in the real home page, against the fake service's streams.
class NotificationsPageTest : public Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        NotificationsController::CleanUp();
        Platform::PageRegistry::Register<NotificationsPage>(QStringLiteral("NotificationsPage"));
        NotificationsController::InstallForHome();
        NotificationsPage::SetClient(client);
        feed.AddRoutes(service);
        feed.AddSampleEvents();
    }
    void TearDown() override
    {
        HomePageFixture::TearDown();
        NotificationsPage::SetClient({});
        NotificationsController::CleanUp();
    }

    // Signs in, launches home and opens the pane with the bell; answers the
    // pane once its own list shows the newest page.
    NotificationsPage* OpenPane(bool waitForRows = true)
    {
        home = LaunchHome();
        SignInAndTell();
        Section(home, HomePageTab::Explore)->handlers.NotificationButtonClicked();
        auto* const frame = home->findChild<Platform::Frame*>(QStringLiteral("NotificationsFrame"));
        auto* const page = frame ? dynamic_cast<NotificationsPage*>(frame->Content()) : nullptr;
        if (!page || !PumpUntil([&] { return home->IsNotificationsPanelOpen(); }))
            return nullptr;
        if (waitForRows)
            PumpUntil([&] { return page->OwnNotifications() && page->OwnNotifications()->rowCount() > 0; });
        Testing::PumpShortly();
        return page;
    }
    // The sign-in as the sign-in form completes it.
    void SignInAndTell()
    {
        const auto signedIn =
            Testing::Settle(client->SignInAsync(NetworkType::Site, Testing::FakeSignIn::UserName,
                                                Testing::FakeSignIn::Password));
        ASSERT_TRUE(client->IsRegistered());
        client->LoginCompleted(signedIn.Value());
    }
    // The list's loads, its paging on included, have ended.
    // Idle, and idle again after a moment in which a further page may have
    // begun; a loaded machine may take its time over either.
    static bool Settled(const NotificationsDataModel* model)
    {
        const auto idle = [&] { return model && !model->IsLoadRunning() && !model->ItemsLoading(); };
        return PumpUntil(idle, std::chrono::minutes(1))
            && (Testing::PumpShortly(), PumpUntil(idle, std::chrono::minutes(1)));
    }
    // The first ids of the own list's rows.
    static QStringList Heads(const NotificationsDataModel* model)
    {
        QStringList ids;
        for (const auto& row : model->Items())
            ids << row->Items.front()->id;
        return ids;
    }
    int OwnRequests() const
    {
        int count = 0;
        for (const auto& request : service.RequestsTo(FakeNotifications::Path))
            count += request.QueryValue(QStringLiteral("type")) == QLatin1String("me");
        return count;
    }
    void NewOwnEvents()
    {
        feed.Own = QList<nlohmann::json>{FakeNotifications::Item("o11", "like_added", "u-bea", "p9"),
                                         FakeNotifications::Item("o10", "comment_added", "u-cid", "p9"),
                                         FakeNotifications::Item("o9", "like_added", "u-dan", "p9"),
                                         FakeNotifications::Item("o8", "like_added", "u-eve", "p9")}
                   + feed.Own;
    }

    FakeNotifications feed;
    HomePage* home = nullptr;
};

TEST_F(NotificationsPageTest, TheBellOpensThePaneOnTheNewestOwnEvents)
{
    NotificationsPage* const page = OpenPane();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->MyNotificationsBtn->isChecked());
    EXPECT_EQ(Heads(page->OwnNotifications()), QStringList({"o7", "o5", "o4", "o3", "o2", "o1"}));
    EXPECT_FALSE(page->OwnNotificationsLoadMoreBorder->isVisible());
}

TEST_F(NotificationsPageTest, NewEventsWaitBehindABarThatCountsEventsAndInsertsThemAtTheTop)
{
    NotificationsPage* const page = OpenPane();
    ASSERT_TRUE(page);
    NewOwnEvents();
    // The poll while the pane is open updates the pane.
    badges->Tick();
    ASSERT_TRUE(PumpUntil([&] { return page->OwnNotificationsLoadMoreBorder->isVisible(); }));
    // Rows of 3 likes and 1 comment.
    EXPECT_EQ(page->OwnNotificationsCountBlock->text(), QStringLiteral("4 New Items"));

    QTest::mouseClick(page->OwnNotificationsLoadMoreBorder, Qt::LeftButton);
    EXPECT_FALSE(page->OwnNotificationsLoadMoreBorder->isVisible());
    EXPECT_EQ(Heads(page->OwnNotifications()), QStringList({"o11", "o10", "o7", "o5", "o4", "o3", "o2", "o1"}));
    EXPECT_EQ(NotificationsController::get_Instance()->UnreadMyNotifications, std::nullopt);

    // The next poll counts anew.
    feed.Own.prepend(FakeNotifications::Item("o12", "follow_added", "u-fay"));
    badges->Tick();
    ASSERT_TRUE(PumpUntil([&] { return page->OwnNotificationsLoadMoreBorder->isVisible(); }));
    EXPECT_EQ(page->OwnNotificationsCountBlock->text(), QStringLiteral("1 New Items"));
}

TEST_F(NotificationsPageTest, APullWithEventsWaitingInsertsThemAndAPullDuringARefreshDoesNothing)
{
    NotificationsPage* const page = OpenPane();
    ASSERT_TRUE(page);
    NewOwnEvents();
    badges->Tick();
    ASSERT_TRUE(PumpUntil([&] { return page->OwnNotificationsLoadMoreBorder->isVisible(); }));
    const int before = OwnRequests();
    Testing::Settle(page->Refresh(NotificationsPage::NotificationsTab::Me));
    EXPECT_EQ(OwnRequests(), before) << "inserting needs no request";
    EXPECT_EQ(Heads(page->OwnNotifications()).mid(0, 2), QStringList({"o11", "o10"}));
    EXPECT_FALSE(page->ProgressRingCtrl->isVisible());

    // Nothing waits: a pull reloads; a second one meanwhile keeps the ring up.
    service.Route("GET", FakeNotifications::Path, [this](const Testing::FakeRequest&) {
        Testing::FakeAnswer answer = Testing::FakeAnswer::Json({{"status", "success"}, {"response", feed.Own}});
        answer.DelayMs = 300;
        return answer;
    });
    const qsizetype sent = service.RequestsTo(FakeNotifications::Path).size();
    auto first = page->Refresh(NotificationsPage::NotificationsTab::Me);
    PumpUntil([&] { return OwnRequests() == before + 1; });
    Testing::Settle(page->Refresh(NotificationsPage::NotificationsTab::Me));
    EXPECT_TRUE(page->ProgressRingCtrl->isVisible());
    Testing::Settle(first);
    EXPECT_FALSE(page->ProgressRingCtrl->isVisible());
    // One reload from the newest page; the list pages on below it after that.
    int newest = 0;
    for (const auto& request : service.RequestsTo(FakeNotifications::Path).mid(sent))
        newest += request.QueryValue(QStringLiteral("type")) == QLatin1String("me")
                  && request.QueryValue(QStringLiteral("since_id")).isEmpty();
    EXPECT_EQ(newest, 1);
}

TEST_F(NotificationsPageTest, ClickingTheShownTabRefreshesItAndSwitchingTabsDoesNot)
{
    NotificationsPage* const page = OpenPane();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(page->OwnNotifications()));
    const qsizetype sent = service.RequestsTo(FakeNotifications::Path).size();
    QTest::mouseClick(page->MyNotificationsBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return service.RequestsTo(FakeNotifications::Path).size() > sent; }));
    EXPECT_EQ(service.RequestsTo(FakeNotifications::Path).at(sent).QueryValue(QStringLiteral("since_id")), QString())
        << "the refresh starts at the newest page";
    ASSERT_TRUE(Settled(page->OwnNotifications()));

    const int own = OwnRequests();
    QTest::mouseClick(page->FollowersNotificationsBtn, Qt::LeftButton);
    EXPECT_EQ(page->SelectedTab(), NotificationsPage::NotificationsTab::Following);
    EXPECT_TRUE(page->FollowersNotificationsGrid->isVisible());
    EXPECT_FALSE(page->MyNotificationsGrid->isVisible());
    // The following list loads its first page; the own list is left alone.
    ASSERT_TRUE(PumpUntil([&] { return page->FollowingsNotifications()->rowCount() > 0; }));
    EXPECT_EQ(OwnRequests(), own);
}

TEST_F(NotificationsPageTest, CheckingTheOwnTabAgainReplacesAnEmptyList)
{
    feed.Own.clear();
    NotificationsPage* const page = OpenPane(false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return OwnRequests() > 0; }));
    ASSERT_TRUE(Settled(page->OwnNotifications()));
    const NotificationsDataModel* const empty = page->OwnNotifications();
    ASSERT_EQ(empty->rowCount(), 0);
    feed.AddSampleEvents();
    QTest::mouseClick(page->FollowersNotificationsBtn, Qt::LeftButton);
    QTest::mouseClick(page->MyNotificationsBtn, Qt::LeftButton);
    EXPECT_NE(page->OwnNotifications(), empty);
    ASSERT_TRUE(PumpUntil([&] { return page->OwnNotifications()->rowCount() == 6; }));
}

TEST_F(NotificationsPageTest, AFailedLoadShowsTheErrorBarWhoseRetryLoadsOnceTheServiceAnswers)
{
    feed.Failing = true;
    NotificationsPage* const page = OpenPane(false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return page->MyNotificationsError->isVisible(); }));
    EXPECT_EQ(page->OwnNotifications()->rowCount(), 0);

    feed.Failing = false;
    feed.AddSampleEvents();
    QTest::mouseClick(page->MyNotificationsError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->OwnNotifications()->rowCount() == 6; }));
    EXPECT_FALSE(page->MyNotificationsError->isVisible());
}

TEST_F(NotificationsPageTest, OnlyAWebPictureBetweenTheMarkersOpensTheCommentViewer)
{
    struct Case {
        const char* comment;
        bool opens;
    } const cases[] = {
        {"[img]http://127.0.0.1:9/c.png[/img]", true},
        {"[img]https://127.0.0.1:9/c.png[/img]", true},
        {"[img]file:///etc/passwd[/img]", false},
        {"look [img]http://127.0.0.1:9/c.png[/img]", false},
        {"[img]http://127.0.0.1:9/c.png[/img] nice", false},
        {"[img]http://127.0.0.1:9/c.png", false},
        {"Lovely light!", false},
    };
    NotificationsPage* const page = OpenPane();
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        feed.Own = {FakeNotifications::Item(QStringLiteral("c%1").arg(&c - cases), "comment_added", "u-bea", "p1")};
        feed.Own[0]["data"] = c.comment;
        NotificationsController::get_Instance()->RefreshMeNotifications();
        Testing::Settle(page->OwnNotifications()->Refresh());
        ASSERT_EQ(page->OwnNotifications()->rowCount(), 1);
        // The middle of the row: the comment.
        const QRect row = page->MyNotificationsView->visualRect(page->OwnNotifications()->index(0));
        QTest::mouseClick(page->MyNotificationsView->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(page->PhotoViewerGrid->isVisible(), c.opens);
        if (page->PhotoViewerGrid->isVisible())
            QTest::mouseClick(page->PhotoViewerGrid, Qt::LeftButton);
        EXPECT_FALSE(page->PhotoViewerGrid->isVisible());
        // Any other comment is the row's sentence, which opens the photo.
        PhotoBrowserPopup* const browser = app->Window()->findChild<PhotoBrowserPopup*>();
        EXPECT_EQ(browser != nullptr, !c.opens);
        if (browser) {
            browser->Close();
            PumpUntil([&] { return !app->Window()->findChild<PhotoBrowserPopup*>(); });
        }
    }
}

// A row of three likes of one picture, and where its parts are on screen.
class NotificationRowPartsTest : public NotificationsPageTest {
protected:
    NotificationsPage* OpenOnThreeLikes()
    {
        feed.Own = {FakeNotifications::Item("o3", "like_added", "u-bea", "p9"),
                    FakeNotifications::Item("o2", "like_added", "u-cid", "p9"),
                    FakeNotifications::Item("o1", "like_added", "u-dan", "p9")};
        NotificationsPage* const page = OpenPane();
        if (page && Settled(page->OwnNotifications()) && page->OwnNotifications()->rowCount() == 1)
            return page;
        return nullptr;
    }
    static QRect FirstRow(RefreshableListView* view) { return view->visualRect(view->model()->index(0, 0)); }
    // The user whose profile the home frame shows, if any.
    static QString OpenedUser()
    {
        auto* const profile = dynamic_cast<Testing::FakeProfilePage*>(HomePage::BaseFrame()->Content());
        return profile ? profile->parameter.toMap().value(QStringLiteral("UserId")).toString() : QString();
    }
};

TEST_F(NotificationRowPartsTest, TheStripsOpenTheirPhotoAndTheirUser)
{
    NotificationsPage* const page = OpenOnThreeLikes();
    ASSERT_TRUE(page);
    RefreshableListView* const own = page->MyNotificationsView;
    EXPECT_EQ(FirstRow(own).height(), NotificationRowDelegate::RowHeight + NotificationRowDelegate::StripHeight)
        << "the row makes room for its strip";

    // One followed user's likes of two photos: the strip shows the photos.
    QTest::mouseClick(page->FollowersNotificationsBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->FollowingsNotifications()->rowCount() > 0; }));
    Testing::PumpShortly();
    RefreshableListView* const following = page->FollowersNotificationsView;
    ASSERT_TRUE(NotificationRowDelegate::HasStrip(*NotificationRowDelegate::RowOf(following->model()->index(0, 0))));
    QTest::mouseClick(following->viewport(), Qt::LeftButton, {},
                      NotificationRowDelegate::StripCell(FirstRow(following), Qt::LeftToRight, 1).center());
    PhotoBrowserPopup* browser = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (browser = app->Window()->findChild<PhotoBrowserPopup*>()) != nullptr; }));
    ASSERT_TRUE(browser->CurrentPhoto());
    EXPECT_EQ(browser->CurrentPhoto()->id(), QStringLiteral("p11"));
    browser->Close();
    Testing::PumpShortly();

    // The further users of the own row, in order: the second is the third liker.
    QTest::mouseClick(page->MyNotificationsBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return own->isVisible(); }));
    Testing::PumpShortly();
    QTest::mouseClick(own->viewport(), Qt::LeftButton, {},
                      NotificationRowDelegate::StripCell(FirstRow(own), Qt::LeftToRight, 1).center());
    ASSERT_TRUE(PumpUntil([&] { return !OpenedUser().isEmpty(); }));
    EXPECT_EQ(OpenedUser(), QStringLiteral("u-dan"));
}

TEST_F(NotificationRowPartsTest, ANameInTheSentenceOpensItsUser)
{
    NotificationsPage* const page = OpenOnThreeLikes();
    ASSERT_TRUE(page);
    RefreshableListView* const own = page->MyNotificationsView;
    const auto row = NotificationRowDelegate::RowOf(own->model()->index(0, 0));
    QPoint name;
    for (int x = FirstRow(own).left(); x < FirstRow(own).right() && name.isNull(); ++x) {
        const QPoint at(x, FirstRow(own).top() + 20);
        if (NotificationRowDelegate::UserLinkAt(FirstRow(own), Qt::LeftToRight, at, *row, own->font()))
            name = at;
    }
    ASSERT_FALSE(name.isNull()) << "the sentence names a user";
    EXPECT_GT(name.x(), NotificationRowDelegate::PictureSize) << "the name stands right of the picture";
    QTest::mouseClick(own->viewport(), Qt::LeftButton, {}, name);
    ASSERT_TRUE(PumpUntil([&] { return !OpenedUser().isEmpty(); }));
    EXPECT_EQ(OpenedUser(), QStringLiteral("u-bea"));
}

// The sentence's words beside its names act as the row does: a like opens
// the liked photo, a follow the follower.
TEST_F(NotificationRowPartsTest, TheSentenceOpensWhatTheRowIsAbout)
{
    NotificationsPage* const page = OpenOnThreeLikes();
    ASSERT_TRUE(page);
    RefreshableListView* const own = page->MyNotificationsView;
    // A point of the sentence past its first name: plain words.
    const auto words = [&](const QRect& rect) {
        const auto row = NotificationRowDelegate::RowOf(own->model()->index(0, 0));
        for (int x = rect.center().x(); x < rect.right(); ++x) {
            const QPoint at(x, rect.top() + 20);
            const Qt::LayoutDirection direction = own->layoutDirection();
            if (NotificationRowDelegate::ZoneAt(rect, direction, at, *row) == NotificationRowDelegate::Zone::Middle
                && !NotificationRowDelegate::UserLinkAt(rect, direction, at, *row, own->font())
                && !NotificationRowDelegate::StripAt(rect, direction, at, *row))
                return at;
        }
        return QPoint();
    };
    QPoint at = words(FirstRow(own));
    ASSERT_FALSE(at.isNull());
    QTest::mouseClick(own->viewport(), Qt::LeftButton, {}, at);
    PhotoBrowserPopup* browser = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (browser = app->Window()->findChild<PhotoBrowserPopup*>()) != nullptr; }));
    ASSERT_TRUE(browser->CurrentPhoto());
    EXPECT_EQ(browser->CurrentPhoto()->id(), QStringLiteral("p9"));
    EXPECT_TRUE(OpenedUser().isEmpty());
    browser->Close();
    Testing::PumpShortly();

    feed.Own = {FakeNotifications::Item("o4", "follow_added", "u-eve")};
    NotificationsController::get_Instance()->RefreshMeNotifications();
    Testing::Settle(page->OwnNotifications()->Refresh());
    ASSERT_EQ(page->OwnNotifications()->rowCount(), 1);
    Testing::PumpShortly();
    at = words(FirstRow(own));
    ASSERT_FALSE(at.isNull());
    QTest::mouseClick(own->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(PumpUntil([&] { return !OpenedUser().isEmpty(); }));
    EXPECT_EQ(OpenedUser(), QStringLiteral("u-eve"));
}

// Signed out there is nobody whose notifications to ask for: the pane the
// home page makes at its start, and each of its tabs, send nothing.
TEST_F(NotificationsPageTest, SignedOutNeitherTabAsksTheService)
{
    home = LaunchHome();
    ASSERT_TRUE(home);
    ASSERT_FALSE(client->IsRegistered());
    auto* const frame = home->findChild<Platform::Frame*>(QStringLiteral("NotificationsFrame"));
    auto* const page = frame ? dynamic_cast<NotificationsPage*>(frame->Content()) : nullptr;
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(page->OwnNotifications()));
    QTest::mouseClick(page->FollowersNotificationsBtn, Qt::LeftButton);
    ASSERT_TRUE(Settled(page->FollowingsNotifications()));
    page->CheckOwnNotificationsButton();
    ASSERT_TRUE(Settled(page->OwnNotifications()));
    EXPECT_EQ(service.RequestCount(FakeNotifications::Path), 0);
}

TEST_F(NotificationsPageTest, SignOutDropsBothListsAndTheStoredAnchors)
{
    NotificationsPage* const page = OpenPane();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->FollowersNotificationsBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->FollowingsNotifications()->rowCount() > 0; }));
    ASSERT_TRUE(LocalStorageManager::ContainsKey(NotificationsController::ownFirstItemSIDKey));

    Testing::Settle(client->Logout());
    EXPECT_EQ(page->OwnNotifications(), nullptr);
    EXPECT_EQ(page->FollowingsNotifications(), nullptr);
    EXPECT_FALSE(LocalStorageManager::ContainsKey(NotificationsController::ownFirstItemSIDKey));
    EXPECT_FALSE(LocalStorageManager::ContainsKey(NotificationsController::followingFirstItemSIDKey));
    EXPECT_TRUE(badges->calls.contains(QStringLiteral("StopTimer")));

    // The next sign-in starts the poll anew and a fresh own list.
    SignInAndTell();
    EXPECT_TRUE(badges->calls.contains(QStringLiteral("StartTimer 1")));
    page->CheckOwnNotificationsButton();
    ASSERT_TRUE(page->OwnNotifications());
    EXPECT_TRUE(PumpUntil([&] { return page->OwnNotifications()->rowCount() == 6; }));
}

} // namespace
} // namespace Quorbel
