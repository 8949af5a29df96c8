/*
 * Checks how a row of grouped notifications turns into a sentence, pictures and lists of users or
 * photos. Notice builds one notification through the JSON reader, MakeRow groups several of them
 * under one stream kind, and Runs turns the row's message into strings that can be compared. The
 * same action reads differently in the two streams, own activity and followed activity, so most
 * checks are made for a pair of group and action.
 */
#include "api/records/community/NotificationItemsCollection.h"
#include "api/records/community/Photo.h"
#include "api/users/User.h"

#include "core/json/QtJson.h"
#include "texts/TextDirection.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace Quorbel {
namespace {

using Platform::Visibility;
using Row = NotificationItemsCollection;

// The extra minute keeps the age safely past two full hours, as the ISO text drops milliseconds
// and the tests take time to run. The sentences can then expect "2hrs".
const QString TwoHoursAgo = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600 - 60).toString(Qt::ISODate);

// The index goes into the ids, the user name and the photo address, so index 2 gives user2 and
// p2.jpg. The followed user1 is the same in every notice. Without data the member is left out of
// the JSON altogether.
std::shared_ptr<NotificationItem> Notice(const char* action, int index, const char* data = nullptr)
{
    nlohmann::json json{{"action", action},
                        {"created", TwoHoursAgo.toStdString()},
                        {"id", "n" + std::to_string(index)},
                        {"user", {{"id", "u" + std::to_string(index)}, {"username", "user" + std::to_string(index)}}},
                        {"user1", {{"id", "f"}, {"username", "followed"}, {"photo", "https://cdn.test/f.jpg"}}},
                        {"photo", {{"id", "p" + std::to_string(index)},
                                   {"url", "https://cdn.test/p" + std::to_string(index) + ".jpg"}}}};
    if (data)
        json["data"] = data;
    return std::make_shared<NotificationItem>(json.get<NotificationItem>());
}

// Notices are numbered from 1 in the order they are added, so user1 and p1.jpg belong to the first
// one.
Row MakeRow(int group, const char* action, int count, const char* data = nullptr)
{
    Row row;
    row.GroupType = group;
    for (int i = 1; i <= count; ++i)
        row.Add(Notice(action, i, data));
    return row;
}

// The runs as "text|weight|user" strings.
QStringList Runs(const Row& row)
{
    QStringList runs;
    for (const auto& run : row.Message()) {
        // A weight outside the four known ones becomes "?", which makes the comparison with the
        // expected runs fail visibly.
        const QString weight = run.FontType == QFont::Bold       ? "Bold"
                               : run.FontType == QFont::DemiBold ? "SemiBold"
                               : run.FontType == QFont::Thin     ? "Thin"
                               : run.FontType == QFont::Light    ? "Light"
                                                                 : "?";
        // A name is isolated (TextDirection::UserName); read as a user reads it.
        runs.append(TextDirection::WithoutIsolates(run.Message) + "|" + weight + (run.user ? "|user" : ""));
        // A run that carries a user is drawn as a button and every other run as plain text, so
        // exactly one of the two visibilities may be visible.
        EXPECT_EQ(run.ButtonVisibility() == Visibility::Visible, run.user != nullptr);
        EXPECT_NE(run.TextVisibility(), run.ButtonVisibility());
    }
    return runs;
}

// Each case builds a fresh row and compares all its runs at once, so wording, weight, order and
// the closing time are checked together.
TEST(NotificationItemsCollection, SentencesPerStreamKindAndSize)
{
    struct Case {
        int group;
        const char* action;
        int count;
        QStringList runs;
    };
    const QString time = "2hrs|Light";
    // Own likes and reposts say "and others" from two notices on, while two comments still read
    // like one. Followed activity counts instead: four likes give "liked 4 images". A pair without
    // a sentence, such as photo_added in the own stream, leaves only the name and the time, and
    // "Like_added" shows that action names are matched with their case.
    const Case cases[] = {
        {Row::OwnActivity, "like_added", 1, {"@user1|Bold|user", " liked your image|SemiBold", time}},
        {Row::OwnActivity, "like_added", 3, {"@user1|Bold|user", " and others liked your image|SemiBold", time}},
        {Row::OwnActivity, "comment_added", 2, {"@user1|Bold|user", " commented on your image|SemiBold", time}},
        {Row::OwnActivity, "mention_added", 1, {"@user1|Bold|user", " mentioned you in a comment|SemiBold", time}},
        {Row::OwnActivity, "user_tag_added", 1, {"@user1|Bold|user", " tagged you in an image|SemiBold", time}},
        {Row::OwnActivity, "photo_reposted", 1, {"@user1|Bold|user", " reposted your image|SemiBold", time}},
        {Row::OwnActivity, "photo_reposted", 2, {"@user1|Bold|user", " and others reposted your image|SemiBold", time}},
        {Row::OwnActivity, "follow_added", 1, {"@user1|Bold|user", " started following you|SemiBold", time}},
        {Row::OwnActivity, "rwk_used", 1, {"@user1|Bold|user", " has remixed your Reworkable|SemiBold", time}},
        {Row::OwnActivity, "photo_added", 1, {"@user1|Bold|user", time}},
        {Row::OwnActivity, "Like_added", 1, {"@user1|Bold|user", time}},
        {Row::FollowedActivity, "like_added", 1, {"@user1|Bold|user", " liked an image|SemiBold", time}},
        {Row::FollowedActivity, "like_added", 4, {"@user1|Bold|user", " liked 4 images|SemiBold", time}},
        {Row::FollowedActivity, "photo_reposted", 1, {"@user1|Bold|user", " reposted an image|SemiBold", time}},
        {Row::FollowedActivity, "photo_reposted", 2, {"@user1|Bold|user", " reposted 2 images|SemiBold", time}},
        {Row::FollowedActivity, "photo_added", 1, {"@user1|Bold|user", " posted an image|SemiBold", time}},
        {Row::FollowedActivity, "photo_added", 3, {"@user1|Bold|user", " posted 3 images|SemiBold", time}},
        {Row::FollowedActivity, "follow_added", 1,
         {"@user1|Bold|user", " started following |SemiBold", "@followed|Thin|user", time}},
        {Row::FollowedActivity, "follow_added", 2,
         {"@user1|Bold|user", " started following several artists|SemiBold", time}},
        {Row::FollowedActivity, "comment_added", 1, {"@user1|Bold|user", time}},
    };
    for (const auto& c : cases) {
        const Row row = MakeRow(c.group, c.action, c.count);
        EXPECT_EQ(Runs(row), c.runs) << c.group << " " << c.action << " x" << c.count;
    }
}

TEST(NotificationItemsCollection, PicturesUsersAndPhotosOfARow)
{
    // A row without notices must answer every question: it reports BedAction, empty or null values
    // and collapsed sections. Only access by index throws.
    const Row empty;
    EXPECT_EQ(empty.Action(), NotificationAction::BedAction);
    EXPECT_TRUE(empty.Message().isEmpty());
    EXPECT_TRUE(empty.RightImageUrl().isEmpty());
    EXPECT_FALSE(empty.UsersList());
    EXPECT_FALSE(empty.PhotoList());
    for (const Visibility v : {empty.FollowingUserVisibility(), empty.RightImgVisibility(),
                               empty.CommentTextVisibility(), empty.CommentImgVisibility(),
                               empty.UsersListSectionVisibility(), empty.PhotoListSectionVisibility()})
        EXPECT_EQ(v, Visibility::Collapsed);
    EXPECT_THROW(empty[0], std::out_of_range);

    const Row ownLikes = MakeRow(Row::OwnActivity, "like_added", 3);
    ASSERT_TRUE(ownLikes.UsersList());
    // Of the three users who liked the image, the first is named in the sentence, so the list
    // holds only user2 and user3.
    ASSERT_EQ(ownLikes.UsersList()->size(), 2);
    EXPECT_EQ(ownLikes.UsersList()->at(0)->username(), "user2");
    EXPECT_FALSE(ownLikes.PhotoList());
    EXPECT_EQ(ownLikes.RightImageUrl(), QUrl("https://cdn.test/p1.jpg"));
    EXPECT_EQ(ownLikes.UsersListSectionVisibility(), Visibility::Visible);
    EXPECT_EQ(ownLikes.FollowingUser()->username(), "user1");

    // With one notice nobody is left over, and the list is null, not empty.
    EXPECT_FALSE(MakeRow(Row::OwnActivity, "like_added", 1).UsersList());

    // Four liked images are four different photos, so they all go into the photo list and the
    // single picture on the right stays empty.
    const Row followedLikes = MakeRow(Row::FollowedActivity, "like_added", 4);
    ASSERT_TRUE(followedLikes.PhotoList());
    EXPECT_EQ(followedLikes.PhotoList()->size(), 4);
    // Two calls must give the same list, so it is not rebuilt on each read.
    EXPECT_EQ(followedLikes.PhotoList(), followedLikes.PhotoList()) << "kept";
    EXPECT_TRUE(followedLikes.RightImageUrl().isEmpty());
    EXPECT_FALSE(followedLikes.UsersList());

    const Row followedFollow = MakeRow(Row::FollowedActivity, "follow_added", 1);
    // The picture comes from user1's photo with a size suffix added, although the notice also
    // carries p1.jpg.
    EXPECT_EQ(followedFollow.RightImageUrl(), QUrl("https://cdn.test/f.jpg?c120x120")) << "the followed user";
    const Row followedFollows = MakeRow(Row::FollowedActivity, "follow_added", 3);
    // As with the likes, the list is one shorter than the number of notices.
    ASSERT_TRUE(followedFollows.UsersList());
    EXPECT_EQ(followedFollows.UsersList()->size(), 2);

    const Row ownFollow = MakeRow(Row::OwnActivity, "follow_added", 1);
    // A new follower gets the following-user part of the row in place of a picture, even though
    // the notice has a photo.
    EXPECT_EQ(ownFollow.FollowingUserVisibility(), Visibility::Visible);
    EXPECT_TRUE(ownFollow.RightImageUrl().isEmpty());
}

TEST(NotificationItemsCollection, CommentsAsTextOrPicture)
{
    // The data is one image tag and nothing else, so it is shown as a picture: the address is
    // taken out of the tag and given a size suffix, and the text is hidden.
    const Row picture = MakeRow(Row::OwnActivity, "comment_added", 1, "[img]https://cdn.test/c.jpg[/img]");
    EXPECT_EQ(picture.CommentPhotoImgUri(), QUrl("https://cdn.test/c.jpg?r240x240"));
    EXPECT_EQ(picture.CommentImgVisibility(), Visibility::Visible);
    EXPECT_EQ(picture.CommentTextVisibility(), Visibility::Collapsed);

    // Words around the tag make it a text. It is then shown whole, with the tag left in, and no
    // picture address is given.
    const Row text = MakeRow(Row::OwnActivity, "mention_added", 1, "look [img]https://cdn.test/c.jpg[/img] here");
    EXPECT_TRUE(text.CommentPhotoImgUri().isEmpty());
    EXPECT_EQ(text.CommentText(), "look [img]https://cdn.test/c.jpg[/img] here");
    EXPECT_EQ(text.CommentTextVisibility(), Visibility::Visible);

    // The comment "hi" is present in the data, but a followed-activity row gives a null text for
    // it.
    const Row followed = MakeRow(Row::FollowedActivity, "comment_added", 1, "hi");
    EXPECT_TRUE(followed.CommentText().isNull());
}

TEST(NotificationItemsCollection, ReadsNotificationsAndTheirTimes)
{
    const auto item = Notice("like_added", 1);
    EXPECT_EQ(item->Action(), NotificationAction::LikeAdded);
    EXPECT_TRUE(item->IsActionLike());
    EXPECT_FALSE(item->IsActionFollow());
    EXPECT_EQ(item->user1->username(), "followed");
    EXPECT_EQ(item->photo->url(), QUrl("https://cdn.test/p1.jpg"));
    // A missing action name maps to the same BedAction that an empty row reports.
    EXPECT_EQ(NotificationItem::ActionOf(QString()), NotificationAction::BedAction);

    NotificationItem broken;
    // The time is stored as the text that was sent and parsed only in Created(), so a bad value
    // throws there and not on assignment.
    broken.created = "yesterday-ish";
    EXPECT_THROW(broken.Created(), std::invalid_argument);
    // Both 05 and 01 could be a month. A day-first reading would give 5 January without any error,
    // which is why the exact date is compared.
    broken.created = "05/01/2024 10:20:30";
    EXPECT_EQ(broken.Created().date(), QDate(2024, 5, 1)) << "month first, whatever the locale";
}

} // namespace
} // namespace Quorbel
