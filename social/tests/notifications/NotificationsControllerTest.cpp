#include "social/notifications/NotificationsController.h"

#include "api/records/community/NotificationItem.h"
#include "api/records/community/Photo.h"
#include "api/tests/functions/SignedInSession.h"
#include "api/tests/lists/SignedInFixture.h"
#include "api/tests/support/FakeNotifications.h"
#include "api/users/User.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeNotifications;
using Testing::FakeRequest;
using Rows = NotificationsController::Rows;

// The events of each row, as "id id | id".
QString Shape(const std::optional<Rows>& rows)
{
    if (!rows)
        return QStringLiteral("none");
    QStringList groups;
    for (const auto& row : *rows) {
        QStringList ids;
        for (const auto& item : row->Items)
            ids << item->id;
        groups << ids.join(u' ');
    }
    return groups.join(QStringLiteral(" | "));
}

class NotificationsControllerTest : public Testing::SignedInFixture {
protected:
    NotificationsControllerTest()
    {
        NotificationsController::CleanUp();
        feed.AddRoutes(service);
    }
    ~NotificationsControllerTest() override { NotificationsController::CleanUp(); }

    static NotificationsController& Controller() { return *NotificationsController::get_Instance(); }
    std::optional<Rows> UpdateOwn() { return Testing::Settle(Controller().UpdateOwnNotifications()).Value(); }
    std::optional<Rows> UpdateFollowing()
    {
        return Testing::Settle(Controller().UpdateFollowingNotifications()).Value();
    }
    std::shared_ptr<NotificationsHandlerArray> GetOwn()
    {
        return Testing::Settle(Controller().GetNewOwnNotifications()).Value();
    }
    // "since_id direction=size" of the last notifications request.
    QString LastPosition() const
    {
        const FakeRequest request = service.RequestsTo(FakeNotifications::Path).last();
        const QString direction = request.Query.hasQueryItem(QStringLiteral("up")) ? QStringLiteral("up")
                                                                                   : QStringLiteral("down");
        return QStringLiteral("%1 %2=%3").arg(request.QueryValue(QStringLiteral("since_id")), direction,
                                              request.QueryValue(direction));
    }
    static QString Stored(const QString& key)
    {
        QString id;
        LocalStorageManager::TryGetValue(key, id);
        return id;
    }

    FakeNotifications feed;
    Testing::SignedInSession me{Testing::MakeUser(QStringLiteral("u-ann"), QStringLiteral("ann"))};
};

TEST_F(NotificationsControllerTest, FirstRunFetchesTheNewestPageAndStoresItsFirstId)
{
    feed.Own = {FakeNotifications::Item("o9", "comment_added", "u-bea", "p1"),
                FakeNotifications::Item("o8", "like_added", "u-cid", "p2")};
    for (int i = 7; i >= 1; --i)
        feed.Own << FakeNotifications::Item(QStringLiteral("o%1").arg(i), "follow_added", "u-dan");

    // Nothing stored: the update asks for the newest page.
    const auto unread = UpdateOwn();
    EXPECT_EQ(LastPosition(), QStringLiteral(" down=250"));
    EXPECT_EQ(Shape(unread), QStringLiteral("o9 | o8 | o7 | o6 | o5 | o4 | o3 | o2 | o1"));
    EXPECT_EQ(Stored(NotificationsController::ownFirstItemSIDKey), QStringLiteral("o9"));
    EXPECT_EQ(Controller().ownLastItemSID(), QStringLiteral("o1"));
}

TEST_F(NotificationsControllerTest, AnUpdateAfterAnEarlierRunAsksForWhatIsNewerAndTheListGoesOnBelowIt)
{
    feed.AddSampleEvents();
    LocalStorageManager::SetValue(NotificationsController::ownFirstItemSIDKey, QStringLiteral("o4"));
    const auto unread = UpdateOwn();
    EXPECT_EQ(LastPosition(), QStringLiteral("o4 up=250"));
    EXPECT_EQ(Shape(unread), QStringLiteral("o7 o6 | o5"));
    EXPECT_EQ(Stored(NotificationsController::ownFirstItemSIDKey), QStringLiteral("o7"));

    const auto page = GetOwn();
    EXPECT_EQ(LastPosition(), QStringLiteral("o5 down=250"));
    EXPECT_EQ(Shape(page->Rows), QStringLiteral("o4 | o3 | o2 | o1"));

    // A refresh goes back to the newest page; the anchors stay.
    Controller().RefreshMeNotifications();
    EXPECT_EQ(Controller().UnreadMyNotifications, std::nullopt);
    GetOwn();
    EXPECT_EQ(LastPosition(), QStringLiteral(" down=250"));
    EXPECT_EQ(Controller().ownFirstItemSID(), QStringLiteral("o7"));
}

TEST_F(NotificationsControllerTest, LaterUpdatesStackNewerRowsAboveTheUnreadOnes)
{
    feed.Own = {FakeNotifications::Item("o2", "comment_added", "u-bea", "p1"),
                FakeNotifications::Item("o1", "like_added", "u-cid", "p2")};
    EXPECT_EQ(Shape(UpdateOwn()), QStringLiteral("o2 | o1"));
    feed.Own.prepend(FakeNotifications::Item("o3", "mention_added", "u-dan", "p1"));
    feed.Own.prepend(FakeNotifications::Item("o4", "follow_added", "u-eve"));
    EXPECT_EQ(Shape(UpdateOwn()), QStringLiteral("o4 | o3 | o2 | o1"));
    EXPECT_EQ(LastPosition(), QStringLiteral("o2 up=250"));

    // Nothing newer: no row and no anchor change.
    EXPECT_EQ(Shape(UpdateOwn()), QStringLiteral("o4 | o3 | o2 | o1"));
    EXPECT_EQ(Controller().ownFirstItemSID(), QStringLiteral("o4"));

    Controller().NewOwnNotificationsAreRead();
    feed.Own.prepend(FakeNotifications::Item("o5", "comment_added", "u-bea", "p1"));
    EXPECT_EQ(Shape(UpdateOwn()), QStringLiteral("o5"));
}

TEST_F(NotificationsControllerTest, FailedUpdatesKeepTheUnreadListAsItWas)
{
    feed.Own = {FakeNotifications::Item("o1", "comment_added", "u-bea", "p1")};
    EXPECT_EQ(Shape(UpdateOwn()), QStringLiteral("o1"));
    feed.Own.prepend(FakeNotifications::Item("o2", "comment_added", "u-bea", "p1"));

    feed.Failing = true;
    EXPECT_EQ(Shape(UpdateOwn()), QStringLiteral("o1"));
    EXPECT_EQ(Controller().ownFirstItemSID(), QStringLiteral("o1"));

    // A connection that closes without an answer fails the send itself.
    service.Route("GET", FakeNotifications::Path, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    const auto dropped = Testing::Settle(Controller().UpdateOwnNotifications());
    ASSERT_TRUE(dropped.IsCompletedSuccessfully());
    EXPECT_EQ(Shape(dropped.Value()), QStringLiteral("o1"));

    // Nothing pending stays nothing.
    const auto following = Testing::Settle(Controller().UpdateFollowingNotifications());
    ASSERT_TRUE(following.IsCompletedSuccessfully());
    EXPECT_EQ(following.Value(), std::nullopt);

    service.Route("GET", FakeNotifications::Path,
                  [](const FakeRequest&) { return FakeAnswer::Raw("null"); });
    EXPECT_EQ(Shape(UpdateFollowing()), QStringLiteral("none"));
}

TEST_F(NotificationsControllerTest, CleanUpForgetsTheStoredIdsAndTheFreshControllerStartsAtTheNewestPage)
{
    feed.AddSampleEvents();
    UpdateOwn();
    UpdateFollowing();
    ASSERT_FALSE(Stored(NotificationsController::followingFirstItemSIDKey).isEmpty());
    const std::weak_ptr<NotificationsController> before = NotificationsController::get_Instance();

    NotificationsController::CleanUp();
    EXPECT_EQ(Stored(NotificationsController::ownFirstItemSIDKey), QString());
    EXPECT_EQ(Stored(NotificationsController::followingFirstItemSIDKey), QString());
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(Controller().UnreadMyNotifications, std::nullopt);
    Controller().UpperPageForMe();
    EXPECT_EQ(Controller().ownNotificationsRequestController().PageSizeKey, QStringLiteral("down"));
    UpdateOwn();
    EXPECT_EQ(LastPosition(), QStringLiteral(" down=250"));
}

TEST_F(NotificationsControllerTest, TheFollowingStreamsNewestPageReplacesAStoredFirstIdUntilItKnowsALastOne)
{
    feed.AddSampleEvents();
    // Both streams have a first id from an earlier run; the lists load their
    // newest pages without an update first.
    LocalStorageManager::SetValue(NotificationsController::ownFirstItemSIDKey, QStringLiteral("o2"));
    LocalStorageManager::SetValue(NotificationsController::followingFirstItemSIDKey, QStringLiteral("f2"));
    Controller().UpperPageForMe();
    Controller().UpperPageForFollower();
    Controller().RefreshMeNotifications();
    Controller().RefreshFollowingNotifications();
    GetOwn();
    Testing::Settle(Controller().GetNewFollowingNotifications());

    // The own stream keeps its stored anchor, so the next update fetches o7..o3
    // again; the following stream's anchor is the newest item it has shown.
    EXPECT_EQ(Controller().ownFirstItemSID(), QStringLiteral("o2"));
    EXPECT_EQ(Controller().followingFirstItemSID(), QStringLiteral("f5"));
    EXPECT_EQ(Stored(NotificationsController::followingFirstItemSIDKey), QStringLiteral("f5"));
    EXPECT_EQ(Shape(UpdateFollowing()), QString());
    EXPECT_EQ(LastPosition(), QStringLiteral("f5 up=250"));
}

TEST_F(NotificationsControllerTest, TheFilterKeepsOnlyKnownEventsOfOtherUsers)
{
    struct Case {
        const char* name;
        nlohmann::json item;
        bool kept;
    };
    nlohmann::json noId = FakeNotifications::Item("", "like_added", "u-bea", "p1");
    nlohmann::json noAction = FakeNotifications::Item("x2", "", "u-bea", "p1");
    const Case cases[] = {
        {"a like of another user", FakeNotifications::Item("x1", "like_added", "u-bea", "p1"), true},
        {"no id", noId, false},
        {"no action", noAction, false},
        {"an unknown kind", FakeNotifications::Item("x3", "photo_exploded", "u-bea", "p1"), false},
        {"the signed-in user's own like", FakeNotifications::Item("x4", "like_added", "u-ann", "p1"), false},
        {"no acting user", FakeNotifications::Item("x5", "comment_added", "", "p1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationsController::CleanUp();
        feed.Own = {c.item};
        const auto page = GetOwn();
        EXPECT_EQ(page->Response().size(), c.kept ? 1 : 0);
        // A page without kept items moves no anchor.
        EXPECT_EQ(Controller().ownLastItemSID().isEmpty(), !c.kept);
    }
}

TEST_F(NotificationsControllerTest, APageThatArrivesAfterTheSignOutShowsNothing)
{
    feed.AddSampleEvents();
    service.Route("GET", FakeNotifications::Path, [this](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"response", feed.Own}});
        answer.DelayMs = 200;
        return answer;
    });
    auto fetching = Controller().UpdateOwnNotifications();
    std::optional<Testing::SignedInSession> nobody;
    Testing::PumpUntil([&] { return service.RequestCount(FakeNotifications::Path) == 1; });
    nobody.emplace(nullptr);
    const auto unread = Testing::Settle(fetching).Value();
    EXPECT_EQ(Shape(unread), QString());
    EXPECT_EQ(Controller().ownFirstItemSID(), QString());
}

// --- grouping ------------------------------------------------------------------

NotificationsController::Items Page(const QList<nlohmann::json>& json)
{
    NotificationsController::Items items;
    for (const auto& element : json)
        items << std::make_shared<NotificationItem>(element.get<NotificationItem>());
    return items;
}

TEST(NotificationGroupingTest, GroupsEventsOfOnePhotoOrOfOneUserAsTheStreamSays)
{
    using F = FakeNotifications;
    struct Case {
        const char* name;
        NotificationType type;
        QList<nlohmann::json> page;
        const char* rows;
    };
    const Case cases[] = {
        {"an empty page", NotificationType::Me, {}, ""},
        {"three likes of one photo around a comment",
         NotificationType::Me,
         {F::Item("a", "like_added", "u1", "P"), F::Item("b", "like_added", "u2", "P"),
          F::Item("c", "comment_added", "u3", "P"), F::Item("d", "like_added", "u4", "P")},
         "a b d | c"},
        {"a read and an unread like of one photo",
         NotificationType::Me,
         {F::Item("a", "like_added", "u1", "P"), F::Item("b", "like_added", "u2", "P", true)},
         "a | b"},
        {"a like and a repost of one photo",
         NotificationType::Me,
         {F::Item("a", "like_added", "u1", "P"), F::Item("b", "photo_reposted", "u1", "P")},
         "a | b"},
        {"two follows of one user", NotificationType::Me,
         {F::Item("a", "follow_added", "u1"), F::Item("b", "follow_added", "u1")}, "a | b"},
        {"own likes without their photo join nothing",
         NotificationType::Me,
         {F::Item("a", "like_added", "u1"), F::Item("b", "like_added", "u2"), F::Item("c", "like_added", "u3", "P")},
         "a | b | c"},
        {"one followed user likes two photos and posts one",
         NotificationType::Following,
         {F::Item("a", "like_added", "A", "P1"), F::Item("b", "like_added", "A", "P2"),
          F::Item("c", "photo_added", "A", "P3")},
         "a b | c"},
        {"one followed user follows two",
         NotificationType::Following,
         {F::Item("a", "follow_added", "A"), F::Item("b", "follow_added", "A")},
         "a b"},
        {"two followed users like one photo",
         NotificationType::Following,
         {F::Item("a", "like_added", "A", "P1"), F::Item("b", "like_added", "B", "P1")},
         "a | b"},
        {"comments, mentions, tags and remixes stand alone",
         NotificationType::Following,
         {F::Item("a", "comment_added", "A", "P"), F::Item("b", "comment_added", "A", "P"),
          F::Item("c", "mention_added", "A", "P"), F::Item("d", "mention_added", "A", "P"),
          F::Item("e", "user_tag_added", "A", "P"), F::Item("f", "rwk_used", "A", "P"),
          F::Item("g", "rwk_used", "A", "P")},
         "a | b | c | d | e | f | g"},
        {"no stream groups nothing", NotificationType::None,
         {F::Item("a", "like_added", "A", "P"), F::Item("b", "like_added", "A", "P")}, "a | b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rows rows = NotificationsController::GroupNotifications(Page(c.page), c.type);
        EXPECT_EQ(Shape(rows), QString::fromLatin1(c.rows));
        for (const auto& row : rows)
            EXPECT_EQ(row->GroupType, static_cast<int>(c.type));
    }
}

TEST(NotificationGroupingTest, AFollowingEventWithoutItsUserJoinsNoRow)
{
    nlohmann::json nobody = FakeNotifications::Item("b", "like_added", "", "P2");
    const Rows rows = NotificationsController::GroupNotifications(
        Page({FakeNotifications::Item("a", "like_added", "", "P1"), nobody}), NotificationType::Following);
    EXPECT_EQ(Shape(rows), QStringLiteral("a | b"));
}

} // namespace
} // namespace Quorbel
