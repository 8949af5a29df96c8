/*
 * Drives the followers and following list from the profile's count buttons through to the pages it
 * leads to. A test signs in, launches the home page, opens a profile in the root frame and clicks
 * a count; OpenFrom does that walk and hands back the list page once its rows have settled. From
 * there the tests click rows at real pixel positions and judge the result by the fake service's
 * request log, the row models and the page the root frame then shows. The signed-in user's record
 * is shared by the tabs, so its tags must have arrived before a test changes them.
 */
#include "social/people/FollowersFollowingPage.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/User.h"
#include "navigation/links/HashtagHelper.h"
#include "home/tests/HomePageFixture.h"
#include "social/people/FollowingTagsModel.h"
#include "social/people/PeopleRowDelegate.h"
#include "social/people/UserFollowingTags.h"
#include "social/profile/ProfilePageNew.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace Quorbel::Testing {
namespace {

// The followers and following page as the profile's count buttons open it,
// in the real shell against the fake's people.
class FollowersFollowingPageTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        // Routes and page types are registered before the launch further down, because the home
        // page asks the service for the account's record as soon as it runs.
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        ProfilePageNew::RegisterPageType();
        FollowersFollowingPage::RegisterPageType();
        Platform::PageRegistry::Register<RecordingPage>(QStringLiteral("HashtagPage"));
        IHashtagHelper::SetCurrent(std::make_shared<HashtagHelper>([](const QString&) {}));
        SignIn();
        LaunchHome();
        // The home page's own profile takes the account's followed tags
        // from its record once that has come.
        PumpUntil([this] { return service.RequestCount(QStringLiteral("/users/show/u-ann.json")) > 0; });
        // The request is counted before its answer has been applied. Without this second wait a
        // late record could overwrite the tags a test has just set on the current user.
        PumpUntil([this] { return client->GetCurrentUser()->Tags().has_value(); });
    }

    void TearDown() override
    {
        // The hashtag helper and the named pipe belong to the process rather than to the fixture,
        // so both are emptied here; a user record left in the pipe would otherwise be there for
        // the next test.
        IHashtagHelper::SetCurrent(nullptr);
        IO::Pipe<>(ProfilePageNew::UserInfoPipeName).Clear();
        HomePageFixture::TearDown();
    }

    // The profile of the user, then a click on its followers or following count.
    FollowersFollowingPage* OpenFrom(const QString& userId, bool following)
    {
        // Returns null when the profile or its name does not come, or when the click leads to some
        // other page. A list that does not settle in time still returns the page, so callers check
        // rows themselves.
        Root()->Navigate(QString::fromLatin1(ProfilePageNew::PageType), QVariantMap{{"UserId", userId}});
        auto* const profile = qobject_cast<ProfilePageNew*>(Root()->Content());
        // The name shows that the record has come. The count buttons hand on the shown user, so a
        // click before that would open the list without the right one.
        if (!profile || !PumpUntil([profile] { return profile->UserInfo() && !profile->UserInfo()->name().isEmpty(); }))
            return nullptr;
        QTest::mouseClick(following ? profile->toFollowing : profile->toFollowers, Qt::LeftButton);
        // The content is read straight after the click with no pumping between, so this relies on
        // the count button navigating within the click itself.
        auto* const page = qobject_cast<FollowersFollowingPage*>(Root()->Content());
        if (page)
            PumpUntil([page] {
                // The model of the tab asked for may not exist yet, hence the null check. Both
                // flags must be down, since a load can still run when the items are no longer
                // marked as loading.
                auto* const list = page->IsFollowing() ? page->FollowingModel() : page->FollowersModel();
                return list && !list->ItemsLoading() && !list->IsLoadRunning();
            });
        return page;
    }

    static void ClickRow(FollowersFollowingPage* page, int row, PeopleRowDelegate::Part part)
    {
        // visualRect answers in viewport coordinates, which is why the click below goes to the
        // viewport and not to the list view. The row has to be scrolled into view for the point to
        // hit it.
        const QRect rect = page->mainView->visualRect(page->mainView->model()->index(row, 0));
        QPoint point = rect.center();
        // The button's place comes from the delegate's own geometry, so the click follows a change
        // of layout. The avatar is taken as lying 20 pixels in from the left edge, and the row
        // itself is hit in its middle.
        if (part == PeopleRowDelegate::Part::Button)
            point = PeopleRowDelegate::ButtonRect(rect, Qt::LeftToRight).center();
        else if (part == PeopleRowDelegate::Part::Avatar)
            point = QPoint(rect.left() + 20, rect.center().y());
        QTest::mouseClick(page->mainView->viewport(), Qt::LeftButton, {}, point);
    }

    static QStringList Rows(const FollowingTagsModel* tags)
    {
        // Writes the model as text in row order, with a plus sign after a followed tag: c, then b
        // followed, then a reads as "c", "b+", "a".
        QStringList rows;
        for (const auto& tag : tags->Items())
            rows << tag->title() + (tag->IsFollow() ? QStringLiteral("+") : QString());
        return rows;
    }
};

// The signed-in user's lists are addressed as "me" although the profile was opened by id, while
// another user's go by that id. The tab strip with the hashtags belongs to the following list
// alone.
TEST_F(FollowersFollowingPageTest, TheListsAskForMeOrTheUsersIdTwentyAPage)
{
    struct Case {
        QString user;
        bool following;
        QString path;
        int rows;
    };
    const QList<Case> cases{{FakeSignIn::UserId, false, "/followers/show/me.json", 2},
                            {FakeSignIn::UserId, true, "/following/show/me.json", 1},
                            {"u-bob", false, "/followers/show/u-bob.json", 0},
                            {"u-bob", true, "/following/show/u-bob.json", 2}};
    for (const Case& c : cases) {
        FollowersFollowingPage* const page = OpenFrom(c.user, c.following);
        ASSERT_TRUE(page) << c.path.toStdString();
        // The four cases run in one shell and share one request log, but their paths differ, so a
        // count of one also shows that opening a list asks for its first page once.
        ASSERT_EQ(service.RequestCount(c.path), 1) << c.path.toStdString();
        const FakeRequest sent = service.RequestsTo(c.path).first();
        EXPECT_EQ(sent.QueryValue(QStringLiteral("limit")), QStringLiteral("20"));
        EXPECT_EQ(sent.QueryValue(QStringLiteral("offset")), QStringLiteral("0"));
        EXPECT_EQ(page->mainView->model()->rowCount(), c.rows) << c.path.toStdString();
        EXPECT_EQ(page->tabSection->isVisibleTo(page), c.following);
        EXPECT_EQ(page->txtTitle->text(), c.following ? QStringLiteral("Following") : QStringLiteral("Followers"));
    }
}

TEST_F(FollowersFollowingPageTest, AnotherUsersEmptyFollowersOfferToFollowAndThenListTheViewer)
{
    FollowersFollowingPage* const page = OpenFrom(QStringLiteral("u-bob"), false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([page] { return page->emptyState->isVisibleTo(page); }));
    EXPECT_TRUE(page->otherEmptyFollowers->isVisibleTo(page));
    EXPECT_FALSE(page->myEmptyFollowers->isVisibleTo(page));

    // Swapped after the empty state has shown and before the click, so the list that is fetched
    // again after following brings ann as its single row.
    service.RoutePrefix("GET", QStringLiteral("/followers/show/"), [this](const FakeRequest&) {
        nlohmann::json ann = FakeProfiles::UserRecord(service, FakeSignIn::UserId);
        return FakeAnswer::Json({{"status", "success"}, {"response", {ann}}});
    });
    QTest::mouseClick(page->btnOtherEmptyFollowers, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->mainView->model()->rowCount() == 1; }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/following/add/u-bob.json")), 1);
    EXPECT_FALSE(page->emptyState->isVisibleTo(page));
}

TEST_F(FollowersFollowingPageTest, TheOwnEmptyFollowingOpensFindingPeople)
{
    // The account follows one user in the fake's data, so the empty answer has to be in place
    // before the page is opened.
    service.RoutePrefix("GET", QStringLiteral("/following/show/"),
                        [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array()}}); });
    FollowersFollowingPage* const page = OpenFrom(FakeSignIn::UserId, true);
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([page] { return page->myEmptyFollowings->isVisibleTo(page); }));
    EXPECT_FALSE(page->otherEmptyFollowings->isVisibleTo(page));
    QTest::mouseClick(page->btnMyEmptyFollowings, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return dynamic_cast<RecordingPage*>(Root()->Content()) != nullptr; }));
    EXPECT_EQ(Root()->Content()->metaObject()->className(), RecordingPage().metaObject()->className());
    EXPECT_TRUE(Root()->CanGoBack());
}

// The rows run against the order of the tags: x, y is listed as y, x. The plus sign comes from the
// viewer's tags and not from the shown user's, and "B" does not mark "b" because the comparison is
// case sensitive.
TEST_F(FollowersFollowingPageTest, FollowedHashtagsComeLastFirstMarkedByTheViewersOwnExactTags)
{
    struct Case {
        QString user;
        QStringList viewerTags;
        QStringList rows;
    };
    const QList<Case> cases{{"u-bob", {"b"}, {"c", "b+", "a"}},
                            {"u-bob", {"B"}, {"c", "b", "a"}},
                            {FakeSignIn::UserId, {"x", "y"}, {"y+", "x+"}}};
    for (const Case& c : cases) {
        // Set before the page is opened, so its marks are made from these tags. In the last case
        // the viewer is also the shown user, so the same tags supply the rows and mark them all.
        client->GetCurrentUser()->set_Tags(c.viewerTags);
        FollowersFollowingPage* const page = OpenFrom(c.user, true);
        ASSERT_TRUE(page);
        QTest::mouseClick(page->rbHashtags, Qt::LeftButton);
        EXPECT_EQ(page->mainView->model(), page->Hashtags());
        EXPECT_EQ(Rows(page->Hashtags()), c.rows) << c.user.toStdString() << " " << c.viewerTags.join(',').toStdString();
        EXPECT_TRUE(page->IsLastTabHashtag);
    }
}

TEST_F(FollowersFollowingPageTest, AHashtagRowsButtonFollowsItAndTheRowOpensTheTag)
{
    FollowersFollowingPage* const page = OpenFrom(QStringLiteral("u-bob"), true);
    ASSERT_TRUE(page);
    QTest::mouseClick(page->rbHashtags, Qt::LeftButton);
    // Row 2 is "a", as the list starts out as c, b+, a. The change of mark leaves the order alone,
    // so the row numbers used further down stay valid.
    ClickRow(page, 2, PeopleRowDelegate::Part::Button);
    ASSERT_TRUE(PumpUntil([page] { return Rows(page->Hashtags()) == QStringList{"c", "b+", "a+"}; }));
    EXPECT_EQ(service.RequestsTo(QStringLiteral("/users/tags/add.json")).first().FormField(QStringLiteral("tag")),
              QStringLiteral("a"));
    ClickRow(page, 1, PeopleRowDelegate::Part::Button);
    ASSERT_TRUE(PumpUntil([page] { return Rows(page->Hashtags()) == QStringList{"c", "b", "a+"}; }));

    ClickRow(page, 0, PeopleRowDelegate::Part::Row);
    ASSERT_TRUE(PumpUntil([] { return dynamic_cast<RecordingPage*>(Root()->Content()) != nullptr; }));
    const QVariant item = dynamic_cast<RecordingPage*>(Root()->Content())->parameter.toMap().value("CurrentItem");
    // The parameter carries a pipe's handle instead of the item, so the tag has to be taken out
    // through ExploreItemPipe.
    const auto tag = ExploreItemPipe::Take(item);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->title, QStringLiteral("c"));
}

// Cleo follows neither people nor tags, so both tabs are empty and the test can see that one empty
// state gives way to the other.
TEST_F(FollowersFollowingPageTest, AnEmptyHashtagTabSaysSoAndTheArtistsTabHidesItAgain)
{
    FollowersFollowingPage* const page = OpenFrom(QStringLiteral("u-cleo"), true);
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([page] { return page->otherEmptyFollowings->isVisibleTo(page); }));
    QTest::mouseClick(page->rbHashtags, Qt::LeftButton);
    EXPECT_TRUE(page->emptyFollowingHashtags->isVisibleTo(page));
    EXPECT_FALSE(page->otherEmptyFollowings->isVisibleTo(page));
    QTest::mouseClick(page->rbArtists, Qt::LeftButton);
    EXPECT_FALSE(page->emptyFollowingHashtags->isVisibleTo(page));
    EXPECT_TRUE(page->otherEmptyFollowings->isVisibleTo(page));
    EXPECT_FALSE(page->IsLastTabHashtag);
}

// Back from a profile opened from the list lands on the list again, made anew
// from what it kept: the same user's followers, scrolled where they were.
TEST_F(FollowersFollowingPageTest, BackFromARowsProfileReturnsToTheListWhereItWasScrolled)
{
    // Forty followers, twenty a page, every one of them a fake's user.
    service.RoutePrefix("GET", QStringLiteral("/followers/show/"), [this](const FakeRequest& request) {
        // Answers by offset: 0 gives users 0 to 19, 20 gives 20 to 39, and 40 gives an empty
        // array, which ends the paging.
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        nlohmann::json users = nlohmann::json::array();
        for (int i = offset; i < 40 && i < offset + 20; ++i) {
            nlohmann::json user = FakeProfiles::UserRecord(service, i % 2 ? QStringLiteral("u-bob") : QStringLiteral("u-cleo"));
            user.erase("status");
            // Two records are reused for forty rows, so the row number is added to keep the ids
            // distinct, as in u-cleo-0 and u-bob-1.
            user["id"] = QStringLiteral("%1-%2").arg(QString::fromStdString(user["id"].get<std::string>())).arg(i).toStdString();
            users.push_back(user);
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", users}});
    });
    FollowersFollowingPage* const page = OpenFrom(FakeSignIn::UserId, false);
    ASSERT_TRUE(page);
    QScrollBar* const bar = page->mainView->verticalScrollBar();
    ASSERT_TRUE(PumpUntil([bar] { return bar->maximum() > 0; }));
    const QString shownUser = page->UserInfo()->id();
    // Halfway down differs from both ends, so a list that merely starts at the top, or jumps to
    // its end, fails the check below.
    const int place = bar->maximum() / 2;
    bar->setValue(place);
    const QModelIndex top = page->mainView->indexAt(QPoint(4, 4));
    ASSERT_TRUE(top.isValid());
    // The row at the top of the viewport is clicked because it is in view; clicking a row outside
    // it would change nothing or scroll the list first.
    ClickRow(page, top.row(), PeopleRowDelegate::Part::Avatar);
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<ProfilePageNew*>(Root()->Content()) != nullptr; }));

    ASSERT_TRUE(Root()->GoBack());
    auto* const back = qobject_cast<FollowersFollowingPage*>(Root()->Content());
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->UserInfo());
    EXPECT_EQ(back->UserInfo()->id(), shownUser);
    EXPECT_FALSE(back->IsFollowing());
    // The position can be set again only when enough rows have loaded for the scroll range to
    // reach it, hence the wait.
    EXPECT_TRUE(PumpUntil([back, place] { return back->mainView->verticalScrollBar()->value() == place; }));
    // It stays: nothing steps back past it.
    PumpShortly();
    EXPECT_EQ(Root()->Content(), back);
}

// Bob, in row 0, is not yet followed and cleo, in row 1, is, so the same button sends an add for
// one and a remove for the other. A click on the avatar leaves the list for the profile.
TEST_F(FollowersFollowingPageTest, AUserRowFollowsByItsButtonAndOpensItsProfileElsewhere)
{
    FollowersFollowingPage* const page = OpenFrom(FakeSignIn::UserId, false);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->mainView->model()->rowCount(), 2);
    ClickRow(page, 0, PeopleRowDelegate::Part::Button);
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/following/add/u-bob.json")) == 1; }));
    ClickRow(page, 1, PeopleRowDelegate::Part::Button);
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/following/remove/u-cleo.json")) == 1; }));

    ClickRow(page, 1, PeopleRowDelegate::Part::Avatar);
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<ProfilePageNew*>(Root()->Content()) != nullptr; }));
    EXPECT_EQ(qobject_cast<ProfilePageNew*>(Root()->Content())->UserId, QStringLiteral("u-cleo"));
}

} // namespace
} // namespace Quorbel::Testing
